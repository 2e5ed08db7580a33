/*
 * Keeps one load task for each pair of key and kind, and lets every request wait on that task.
 * Request finds or starts the load, Load turns an exception into an empty result, and Answer
 * passes the outcome to the callbacks. Entries stay until they are released, failed ones too, so a
 * failed key is loaded again only after its release.
 */
#include "ui/content/AddressableContentResolver.h"

#include "base/Log.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/ServerContext.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger AddressableContentResolverLog("AddressableContentResolver");

} // namespace

void AddressableContentResolver::Initialize() {
    MessageBroker::Default().Subscribe<ForceRestartEvent>(*this, [this] { ReleaseAll(); });
}

void AddressableContentResolver::Dispose() {
    ReleaseAll();
    EndScope();
}

void AddressableContentResolver::Request(ContentKind kind, const std::string& key, AssetCallback onComplete,
                                         ErrorCallback onError) {
    if (key.empty()) {
        AddressableContentResolverLog.Warn("Get Asset: Key ({}) does not exist.", key);
        if (onError) onError();
        return;
    }

    auto stored = _operationHandles.find({key, kind});
    if (stored == _operationHandles.end()) {
        stored = _operationHandles.emplace(std::pair(key, kind), Load(kind, key)).first;
    } else if (stored->second.IsPending()) {
        AddressableContentResolverLog.Debug("still loading asset: {}", key);
    }
    // Answer takes the task by value, so it does not depend on the map entry, which may be erased
    // while it waits.
    Answer(stored->second, std::move(onComplete), std::move(onError)).Detach();
}

// A failure is logged here, once, however many ask for the key.
Task<std::optional<ContentAsset>> AddressableContentResolver::Load(ContentKind kind, std::string key) {
    try {
        co_return co_await _content.Load(kind, key);
    } catch (...) {
        AddressableContentResolverLog.Error("Loading asset failed with key: {} ({})", key,
                                            MessageOf(std::current_exception()));
    }
    co_return std::nullopt;
}

Task<> AddressableContentResolver::Answer(Task<std::optional<ContentAsset>> load, AssetCallback onComplete,
                                          ErrorCallback onError) {
    if (const std::optional<ContentAsset> asset = co_await load) {
        // This needs no check: the wrapper made in GetAssetReferenceByKey is never empty, and it
        // tests the caller's callback itself.
        onComplete(*asset);
    } else if (onError) {
        onError();
    }
}

void AddressableContentResolver::ReleaseAssetByKey(const std::string& key) {
    // One key may have both a picture and a template, and both go.
    if (std::erase_if(_operationHandles, [&](const auto& entry) { return entry.first.first == key; }) == 0)
        AddressableContentResolverLog.Warn("Release Asset: Key ({}) does not exist.", key);
}

void AddressableContentResolver::ReleaseAll() {
    // The map is emptied before the loop starts, so the loop walks over the old entries alone.
    for (const auto& [address, load] : std::exchange(_operationHandles, {}))
        AddressableContentResolverLog.Info("AddressableResolver: Released item: {}", address.first);
    AddressableContentResolverLog.Info("AddressableResolver:ReleaseAll complete.");
}

} // namespace vallowyn
