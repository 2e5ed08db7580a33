#include "server/tree/Rules.h"

#include "server/tree/Group.h"

namespace vallowyn::server {
namespace {

constexpr std::size_t MaxGroupSize = 4;

// The roles of a group, by rising authority.
enum class Role { None, Member, Moderator, Founder, OriginalFounder };

Role RoleOf(const Json& member) {
    const Json& name = Member(member, "Role");
    if (name == "OriginalFounder") return Role::OriginalFounder;
    if (name == "Founder") return Role::Founder;
    if (name == "Moderator") return Role::Moderator;
    return name == "Member" ? Role::Member : Role::None;
}

bool IsBelow(const Path& path, std::string_view root, const std::string& user) {
    return path.size() >= 2 && path[0] == root && path[1] == user;
}

bool IsPresentation(const std::string& key) {
    return key == "Name" || key == "Slogan" || key == "Icon";
}

// Joining needs to know only that there are members, and how many.
Json Headcount(const Group& group) {
    Json members;
    for (const auto& [id, member] : group.Members.items()) members[id] = {{"UserId", id}};
    return members;
}

std::optional<Json> ReadGroupAs(const Tree& tree, const std::string& user, const Path& path) {
    const Group group(tree, path[1]);
    if (group.Has(user)) return tree.Read(path);

    // A new player listens to a group while still founding it.
    if (group.Members.empty()) return Json();

    // Whoever was removed stays attached until they leave, for which the game must know the group's name and members.
    const auto named = Group::NamedBy(tree, user);
    const bool isAttached = named && named->Id == group.Id;
    const std::string key = path.size() == 3 ? path[2] : "";
    if (key == "Members") return Headcount(group);
    if (!isAttached) return std::nullopt;
    return IsPresentation(key) ? tree.Read(path) : Json();
}

// Whether an actor may remove a holder of a role, take that role away, or give it.
bool Commands(Role actor, Role subject) {
    return actor >= Role::Moderator && actor >= subject && subject != Role::OriginalFounder;
}

bool MayWriteMember(const Group& group, const std::string& user, const std::string& target, const Json& entry) {
    const Role actor = RoleOf(Member(group.Members, user));
    const Role before = RoleOf(Member(group.Members, target));
    if (entry.is_null()) return target == user || Commands(actor, before);

    const Role after = RoleOf(entry);
    if (Member(entry, "UserId") != target) return false;
    if (!group.Has(target)) {
        const bool hasRoom = group.Members.size() < MaxGroupSize;
        return target == user && (group.Members.empty() || (hasRoom && after == Role::Member));
    }

    // Any member may carry out the weekly reset, which rewrites everybody's counters.
    return before == after ? group.Has(user) : Commands(actor, before) && Commands(actor, after);
}

bool MayWriteGroup(const Group& group, const std::string& user, const Path& path, const Json& value) {
    if (path.size() == 2) return value.is_null() && group.Members.empty();
    if (path.size() == 4 && path[2] == "Members") return MayWriteMember(group, user, path[3], value);
    if (path.size() != 3 || !(value.is_string() || value.is_null())) return false;
    if (IsPresentation(path[2])) return RoleOf(Member(group.Members, user)) >= Role::Moderator;
    return path[2] == "LastPlayerStatResetEventId" && group.Has(user);
}

} // namespace

std::optional<Json> ReadAs(const Tree& tree, const std::string& user, const Path& path) {
    if (path.size() >= 2 && path[0] == "groups") return ReadGroupAs(tree, user, path);
    const bool isPublic = !path.empty() && (path[0] == "maintenance" || path[0] == "clientVersions");
    if (isPublic || IsBelow(path, "players", user) || IsBelow(path, "inboxes", user)) return tree.Read(path);
    return std::nullopt;
}

bool MayWrite(const Tree& tree, const std::string& user, const Path& path, const Json& value) {
    if (path.size() >= 2 && path[0] == "groups") return MayWriteGroup(Group(tree, path[1]), user, path, value);
    return IsBelow(path, "players", user);
}

} // namespace vallowyn::server
