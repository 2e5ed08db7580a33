#include "server/tree/Rules.h"

#include "server/support/Sheets.h"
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

// An entry less the members named, for comparing what else a write changes.
Json Without(Json entry, std::initializer_list<std::string_view> keys) {
    if (!entry.is_object()) return entry;
    for (const std::string_view key : keys) entry.erase(std::string(key));
    return entry;
}

bool HaveOnlyKeysChanged(const Json& stored, const Json& entry, std::initializer_list<std::string_view> keys) {
    return Without(stored, keys) == Without(entry, keys);
}

std::int64_t Counter(const Json& entry, std::string_view name) {
    const Json& count = Member(Member(entry, "WeeklyContent"), name);
    return count.is_number() ? count.get<std::int64_t>() : 0;
}

// The week that the game closes next: of the community's weeks, as the game is served their dates, the last to have
// ended. Null before any has.
Json ClosingWeek(World& world) {
    const std::int64_t from = EventTimesFrom(world);
    const Json weeks = HomeSheet(world, "SocialEventDefinition");
    Json closing;
    std::int64_t closingEnd = 0;
    for (const Json& week : weeks.is_array() ? weeks : Json::array()) {
        const Json& end = Column(week, "EndsAt");
        std::int64_t endsAt = end.is_number_integer() ? end.get<std::int64_t>() : 0;
        if (endsAt > 0) endsAt += from;
        if (!Column(week, "Id").is_string() || endsAt > world.NowInSeconds()) continue;
        if (closing.is_null() || endsAt > closingEnd) {
            closing = week;
            closingEnd = endsAt;
        }
    }
    return closing;
}

// A week that has ended and that the community has not closed yet: the one whose counters may be reset, on any
// member's entry. Null when there is none, as while the week runs.
Json WeekToClose(World& world, const Group& group) {
    Json week = ClosingWeek(world);
    const Json closed = world.Nodes.Read({"groups", group.Id, "LastPlayerStatResetEventId"});
    return !week.is_null() && Column(week, "Id") != closed ? week : Json();
}

// The weekly reset, as any member carries it out on everybody's entry once the week has ended: the counters go back
// to 0, and a member who brought keys this week may be given the week's tier to claim. Nothing else of the entry
// changes.
bool IsWeeklyReset(const Json& week, const Json& stored, const Json& entry) {
    if (week.is_null()) return false;
    if (!HaveOnlyKeysChanged(stored, entry, {"WeeklyContent", "UnclaimedWeeklyTierId", "UnclaimedWeeklyTierCount"}))
        return false;
    const Json& counters = Member(entry, "WeeklyContent");
    if (!counters.is_null() && !counters.is_object()) return false;
    for (const Json& count : counters)
        if (count != 0) return false;

    const Json& tier = Member(entry, "UnclaimedWeeklyTierId");
    const Json& tierCount = Member(entry, "UnclaimedWeeklyTierCount");
    const bool isTierKept =
        tier == Member(stored, "UnclaimedWeeklyTierId") && tierCount == Member(stored, "UnclaimedWeeklyTierCount");
    const std::int64_t keys = Counter(stored, "Keys");
    const bool isTierGiven = keys > 0 && tier.is_string() && tier != "" && tier == Column(week, "TieredRewardId") &&
                             tierCount.is_number_integer() && tierCount.get<std::int64_t>() >= keys;
    return isTierKept || isTierGiven;
}

bool MayWriteMember(World& world, const Group& group, const std::string& user, const std::string& target,
                    const Json& entry) {
    const Role actor = RoleOf(Member(group.Members, user));
    const Json& stored = Member(group.Members, target);
    const Role before = RoleOf(stored);
    if (entry.is_null()) return target == user || Commands(actor, before);

    const Role after = RoleOf(entry);
    if (Member(entry, "UserId") != target) return false;
    if (!group.Has(target)) {
        const bool hasRoom = group.Members.size() < MaxGroupSize;
        return target == user && (group.Members.empty() || (hasRoom && after == Role::Member));
    }

    // A member keeps its own entry; another's it may only give a role that its rank commands, or reset for the week.
    if (before != after) {
        const bool isOwn = target == user && group.Has(user);
        return Commands(actor, before) && Commands(actor, after) &&
               (isOwn || HaveOnlyKeysChanged(stored, entry, {"Role"}));
    }
    if (target == user) return true;
    // Another's entry written as it stands changes nothing.
    return group.Has(user) && (entry == stored || IsWeeklyReset(WeekToClose(world, group), stored, entry));
}

bool MayWriteGroup(World& world, const Group& group, const std::string& user, const Path& path, const Json& value) {
    if (path.size() == 2) return value.is_null() && group.Members.empty();
    if (path.size() == 4 && path[2] == "Members") return MayWriteMember(world, group, user, path[3], value);
    if (path.size() != 3 || !(value.is_string() || value.is_null())) return false;
    if (IsPresentation(path[2])) return RoleOf(Member(group.Members, user)) >= Role::Moderator;
    // A week is recorded as closed only once it has ended, and only the last to have ended.
    if (path[2] != "LastPlayerStatResetEventId" || !group.Has(user)) return false;
    const Json week = ClosingWeek(world);
    return !week.is_null() && value == Column(week, "Id");
}

} // namespace

std::optional<Json> ReadAs(const Tree& tree, const std::string& user, const Path& path) {
    if (path.size() >= 2 && path[0] == "groups") return ReadGroupAs(tree, user, path);
    const bool isPublic = !path.empty() && (path[0] == "maintenance" || path[0] == "clientVersions");
    if (isPublic || IsBelow(path, "players", user) || IsBelow(path, "inboxes", user)) return tree.Read(path);
    return std::nullopt;
}

bool MayWrite(World& world, const std::string& user, const Path& path, const Json& value) {
    const Tree& tree = world.Nodes;
    if (path.size() >= 2 && path[0] == "groups") return MayWriteGroup(world, Group(tree, path[1]), user, path, value);
    return IsBelow(path, "players", user);
}

} // namespace vallowyn::server
