#include "server/routes/Routes.h"
#include "server/support/Secrets.h"
#include "server/tree/Group.h"
#include "server/tree/Rules.h"

namespace vallowyn::server {
namespace {

constexpr std::size_t MaxListenedPaths = 256;

// A version follows from the content alone, so the server keeps nothing about listeners and may restart under them.
std::string Version(const Json& node) {
    return Digest(Dump(node));
}

Json ReadOrRefuse(const Call& call, const Path& path) {
    auto node = ReadAs(call.Nodes, call.User, path);
    if (!node) throw Refusal(Refused::Forbidden, "PermissionDenied");
    return *std::move(node);
}

Response Read(Call& call) {
    Json node = ReadOrRefuse(call, ParsePath(Text(call.Body, "path")));
    const std::string version = Version(node);
    return Bare({{"version", version}, {"value", Select(std::move(node), call.Body)}});
}

void NoteDeparture(Call& call, const Path& path) {
    const bool isOwnEntry = path.size() == 4 && path[0] == "groups" && path[3] == call.User;
    if (isOwnEntry && Group(call.Nodes, path[1]).Has(call.User)) call.Nodes.Write(DeparturePath(call.User), path[1]);
}

Response Write(Call& call) {
    RequireWellFormed(call.Body.contains("value"));
    const Path path = ParsePath(Text(call.Body, "path"));
    const Json& value = call.Body["value"];
    RequirePermission(MayWrite(call, call.User, path, value));
    if (call.Body.contains("ifVersion"))
        Require(Text(call.Body, "ifVersion") == Version(ReadOrRefuse(call, path)), Refused::Conflict, "VersionChanged");

    if (value.is_null()) NoteDeparture(call, path);
    call.Nodes.Write(path, value);
    return Bare(Json::object());
}

// A game asks about all its paths at once, so one that is invalid must not silence the others.
std::optional<Json> ReadForListener(const Call& call, const std::string& path) {
    try {
        return ReadAs(call.Nodes, call.User, ParsePath(path));
    } catch (const Refusal&) {
        return std::nullopt;
    }
}

// A path that is closed to the listener has a version of its own, so it is reported once and may open again.
Response Listen(Call& call) {
    const Json& known = Member(call.Body, "versions");
    RequireWellFormed(known.is_object() && known.size() <= MaxListenedPaths);

    Json changes;
    for (const auto& [path, knownVersion] : known.items()) {
        auto node = ReadForListener(call, path);
        const std::string version = node ? Version(*node) : "denied";
        if (knownVersion == version) continue;
        changes[path]["version"] = version;
        if (node) changes[path]["value"] = *std::move(node);
    }
    return changes.is_null() ? Response{.Status = 204} : Bare(changes);
}

} // namespace

void AddTreeRoutes(Routes& routes) {
    routes.push_back({"POST", "/db/read", Access::SignedIn, Read});
    routes.push_back({"POST", "/db/write", Access::SignedIn, Write});
    routes.push_back({"POST", "/db/listen", Access::SignedIn, Listen});
}

} // namespace vallowyn::server
