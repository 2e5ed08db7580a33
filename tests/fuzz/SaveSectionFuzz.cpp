#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "FuzzWorld.h"

namespace vallowyn {
namespace {

// Every section of the world's own save, by name such as "Shared/resources".
const OrderedMap<std::string, std::string>& Baseline() {
    static const OrderedMap<std::string, std::string> sections =
        FuzzWorld::Get().Run().Cache.GetDataForPersistence(/*includeUnchanged=*/true).Sections;
    return sections;
}

// The stored save as the server would send it, with one section replaced.
UserDataResponse SaveWith(const std::string& replaced, std::string_view text) {
    UserDataResponse save{.CreatedAt = 1, .SavedAt = 1};
    for (const auto& [name, stored] : Baseline()) {
        const std::size_t slash = name.find('/');
        JsonValue& group = save.Data.Find(name.substr(0, slash)) ? *save.Data.Find(name.substr(0, slash))
                                                                 : save.Data.Set(name.substr(0, slash), JsonObject());
        group.Set(name.substr(slash + 1), name == replaced ? std::string(text) : stored);
    }
    return save;
}

} // namespace
} // namespace vallowyn

// One section of a stored save, named on the first line, loaded among the others through the save's own cache and
// saved again. A name that the save lacks picks one of its sections all the same. A load that fails must say so: it
// throws to the loop that asked for it, which shows the player the error. It must never crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vallowyn;
    FuzzWorld& world = FuzzWorld::Get();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return 0;

    const auto& baseline = Baseline();
    std::string name(input.substr(0, end));
    if (!baseline.Find(name)) name = baseline.Keys()[std::hash<std::string>()(name) % baseline.size()];

    UserDataCache& cache = world.Run().Cache;
    const Task<bool> load = cache.LoadPlayerData(SaveWith(name, input.substr(end + 1)));
    world.RunUntil([&] { return !load.IsPending(); }, /*limitSeconds=*/60);
    try {
        load.Result();
    } catch (const std::exception&) {
        return 0;
    }
    cache.GetDataForPersistence(/*includeUnchanged=*/true);
    return 0;
}
