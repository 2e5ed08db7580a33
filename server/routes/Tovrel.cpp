/*
 * Plays the part of a tree planting service with made-up sites. An order only stores ordinals, the
 * player and the time; the site, status and progress of a tree are worked out from these at each
 * request. LogIn gives a player a planter id, which UserOfPlanter turns back into the user. A
 * player with a tree on a completed site can claim its reward once, and the pictures that the
 * answers link to are painted on request.
 */
#include <algorithm>

#include "server/routes/Routes.h"
#include "server/routes/TovrelSamples.h"

namespace vallowyn::server {
namespace {

using std::chrono::milliseconds;

// The impact type as it appears in the paths.
constexpr std::int32_t TreePlanting = 0;
constexpr std::int32_t MaxOrder = 1000;
// Added to order times, which are in milliseconds, so the unit matters.
constexpr milliseconds TimeToMatch = std::chrono::minutes(10);
// Held in hours because Projects sends the bare count, 720.
constexpr std::chrono::hours ClaimWindow = std::chrono::days(30);
constexpr std::string_view PartnerId = "sample-partner";
constexpr std::string_view Disclaimer = "This is a sample. No real tree is planted.";

// An ordered tree. Its ordinal counts the orders of all players from 1, and decides its site.
struct Planting {
    std::int64_t Ordinal = 0;
    std::int64_t OrderedAt = 0;
};

// Wraps a text, or the address of a picture, as a value by language.
Json English(std::string_view text) {
    return {{"en_US", text}};
}

// The address must fit the pictures route at the end of AddTovrelRoutes. ServePicture cuts the
// ".svg" off again.
std::string Picture(const Call& call, const SampleSite& site, const char* name) {
    return call.Origin + "/tovrel/pictures/" + std::string(site.Id) + "/" + name + ".svg";
}

// Refuses an unknown id. The reference stays valid, as it points into the constant SampleSites.
const SampleSite& SiteNamed(const std::string& id) {
    const auto site = std::ranges::find(SampleSites, id, &SampleSite::Id);
    Require(site != SampleSites.end(), Refused::NotFound, "ProjectNotFound");
    return *site;
}

// The ordinal of the tree that completes a site.
std::int64_t LastOrdinal(const SampleSite& site) {
    std::int64_t ordinal = 0;
    // The places add up in the order of the array: 3, then 3 + 12 = 15, then 15 + 3800 = 3815.
    // Changing Places or the order of the sites would move trees already ordered to other sites.
    for (const SampleSite& earlier : SampleSites) {
        ordinal += earlier.Places;
        if (earlier.Id == site.Id) break;
    }
    return ordinal;
}

// Ordinals 1 to 3 fall to the first site, 4 to 15 to the second and the rest to the last, which
// also takes those beyond its places.
const SampleSite& SiteOf(const Planting& tree) {
    for (const SampleSite& site : SampleSites)
        if (tree.Ordinal <= LastOrdinal(site)) return site;
    return SampleSites.back();
}

std::int64_t TreesOrdered(World& world) {
    return world.Db.All("SELECT COUNT(*) FROM plantings").front().Integer(0);
}

std::int64_t Remaining(World& world, const SampleSite& site) {
    // With 5 trees ordered, the first site gives 3 - 5, raised to 0, the second 15 - 5 = 10, and
    // the third 3810, cut to its 3800 places.
    return std::clamp<std::int64_t>(LastOrdinal(site) - TreesOrdered(world), 0, site.Places);
}

// The order time of the site's last tree, or 0 while that tree is not ordered.
std::int64_t CompletedAt(World& world, const SampleSite& site) {
    const auto last = world.Db.First("SELECT ordered_at FROM plantings WHERE ordinal = ?", {LastOrdinal(site)});
    return last ? last->Integer(0) : 0;
}

std::vector<Planting> OwnTrees(Call& call) {
    std::vector<Planting> trees;
    for (const Row& row :
         call.Db.All("SELECT ordinal, ordered_at FROM plantings WHERE user = ? ORDER BY 1", {call.User}))
        trees.push_back({row.Integer(0), row.Integer(1)});
    return trees;
}

std::string IdOf(const Planting& tree) {
    return "sample-" + std::to_string(tree.Ordinal);
}

// Nothing is stored when a tree is matched: its status changes by itself once ten minutes have
// passed since the order. Until then matchedAt is 0 and updatedAt is the order time.
Json Describe(const Call& call, const Planting& tree) {
    const SampleSite& site = SiteOf(tree);
    const std::int64_t due = tree.OrderedAt + TimeToMatch.count();
    const bool isMatched = call.Now >= due;
    return {{"id", IdOf(tree)},
            {"impactType", "TreePlanting"},
            {"iconUrl", Picture(call, site, "icon")},
            {"locationUrl", Picture(call, site, "valley")},
            {"commonName", English(site.Species)},
            {"description", English(Disclaimer)},
            {"status", English(isMatched ? "Planted (sample)" : "Ordered (sample)")},
            {"statusDetail", English(isMatched ? Disclaimer : "This sample is given a site in a few minutes.")},
            {"customerInventoryId", site.Id},
            {"customerInventoryAllocationIndex", 0},
            {"createdAt", tree.OrderedAt},
            {"fulfilledAt", tree.OrderedAt},
            {"targetedAt", due},
            {"matchedAt", isMatched ? due : 0},
            {"updatedAt", isMatched ? due : tree.OrderedAt}};
}

Json DescribeClaim(const SampleSite& site, std::int64_t claimedAt) {
    return {{"reward", site.Reward}, {"claimedAt", claimedAt}};
}

// New ordinals continue from the number of rows, so plantings must have no gaps and no other order
// may come between the count and the inserts. With 2 trees stored, an order of 3 gets ordinals 3,
// 4 and 5, the first on one site and the others on the next. A quantity of 0 returns an empty
// list.
Response OrderTrees(Call& call) {
    const std::int32_t quantity = Integer(call.Body, "quantity");
    RequireWellFormed(quantity >= 0 && quantity <= MaxOrder);
    const std::int64_t before = TreesOrdered(call);
    Json trees = Json::array();
    for (std::int64_t ordinal = before + 1; ordinal <= before + quantity; ++ordinal) {
        call.Db.Run("INSERT INTO plantings VALUES(?, ?, ?)", {ordinal, call.User, call.Now});
        trees.push_back(Describe(call, {ordinal, call.Now}));
    }
    return Ok(trees);
}

// The platform's login names the game's user id, and carries the token of the game's sign-in to prove it.
Response LogIn(Call& call) {
    const std::string& user = call.Arguments[0];
    RequirePermission(user == call.User);
    // A row that is already there is kept and the new id dropped, so the answer reads the id back
    // from the table.
    call.Db.Run("INSERT OR IGNORE INTO planters VALUES(?, ?)", {user, call.NewId()});

    Json claims = Json::object();
    // The key "0" is the allocation index, as a site has a single allocation. SiteNamed refuses an
    // unknown id, so a site that was ever claimed must stay in SampleSites for its claimants to
    // log in.
    for (const Row& claim : call.Db.All("SELECT site, claimed_at FROM planting_claims WHERE user = ?", {user}))
        claims[claim.Text(0)]["0"] = DescribeClaim(SiteNamed(claim.Text(0)), claim.Integer(1));
    return Bare({{"id", call.Db.All("SELECT id FROM planters WHERE user = ?", {user}).front().Text(0)},
                 {"clientUserId", user},
                 {"customerId", call.Arguments[1]},
                 {"claims", claims}});
}

// For routes whose first argument is the customer and whose second is the impact type.
void RequireTreePlanting(const Call& call) {
    Require(call.IntegerArgument(1) == TreePlanting, Refused::NotFound, "ImpactTypeNotFound");
}

Response GlobalImpact(Call& call) {
    RequireTreePlanting(call);
    std::int64_t trees = TreesOrdered(call);
    // Adds the trees that the sites count as planted outside this server: 37 + 108 + 1200 = 1345.
    // With 5 orders the figure is 1350.
    for (const SampleSite& site : SampleSites) trees += site.Trees - site.Places;

    // The icon is sent by language here, unlike the plain address in Describe.
    const Json icon = English(Picture(call, SampleSites.front(), "icon"));
    const auto figure = [&](const char* stat, const char* title, std::int64_t value) {
        return Json{{"stat", stat},
                    {"title", English(title)},
                    {"iconUrl", icon},
                    {"description", English(Disclaimer)},
                    {"currentImpact", English(std::to_string(value))}};
    };
    return Ok(
        {{"title", English("Our impact (sample)")},
         {"description", English(Disclaimer)},
         {"iconUrl", icon},
         {"impactItems", Json::array({figure("InventoryAssigned", "Sample trees", trees),
                                      figure("CountriesInvolved", "Sample countries", std::ssize(SampleSites))})}});
}

Response Inventory(Call& call) {
    RequireTreePlanting(call);
    Json trees = Json::array();
    for (const Planting& tree : OwnTrees(call)) trees.push_back(Describe(call, tree));
    return Ok(trees);
}

Response TreeDetail(Call& call) {
    RequireTreePlanting(call);
    const std::vector<Planting> trees = OwnTrees(call);
    // The search covers only the caller's trees, so the id of another player's tree is answered as
    // not found.
    const auto tree = std::ranges::find(trees, call.Arguments[2], IdOf);
    Require(tree != trees.end(), Refused::NotFound, "TreeNotFound");

    const SampleSite& site = SiteOf(*tree);
    return Ok({{"partnerId", PartnerId},
               {"country", site.Country},
               {"imageUrl", Picture(call, site, "icon")},
               {"imageDetailUrl", Picture(call, site, "grove")},
               {"inventoryOrdinal", site.Trees - (LastOrdinal(site) - tree->Ordinal)},
               {"customerInventoryAllocationName", English(site.Name)}});
}

Response Projects(Call& call) {
    RequireTreePlanting(call);
    Json projects = Json::array();
    for (const SampleSite& site : SampleSites) {
        const std::int64_t remaining = Remaining(call, site);
        // Merged into both the project and its allocation, which agree because there is only one.
        const Json progress{{"inventoryTotal", site.Trees},
                            {"inventoryRemaining", remaining},
                            {"active", remaining > 0},
                            {"completedAt", CompletedAt(call, site)}};
        Json allocation{{"name", English(site.Name)},
                        {"description", English(Disclaimer)},
                        {"completionReward", site.Reward},
                        {"completionRewardClaimTimeoutHours", ClaimWindow.count()}};
        allocation.update(progress);
        Json project{{"id", site.Id},
                     {"projectId", site.Id},
                     {"type", "TreePlanting"},
                     {"images", Json::array({Picture(call, site, "grove"), Picture(call, site, "valley")})},
                     {"inventoryAllocations", Json::array({allocation})}};
        project.update(progress);
        projects.push_back(std::move(project));
    }
    return Ok(projects);
}

// Records the claim and describes the reward, but does not itself deliver it.
Response ClaimReward(Call& call) {
    const SampleSite& site = SiteNamed(call.Arguments[0]);
    Require(call.IntegerArgument(1) == 0, Refused::NotFound, "AllocationNotFound");
    const std::int64_t completedAt = CompletedAt(call, site);
    // The check for 0 comes first, as an uncompleted site has no time to measure the window from.
    Require(completedAt > 0 && milliseconds(call.Now - completedAt) < ClaimWindow, Refused::Conflict, "NotClaimable");
    RequirePermission(std::ranges::any_of(OwnTrees(call), [&](auto& tree) { return SiteOf(tree).Id == site.Id; }));

    // One statement both tests and records the claim: an ignored insert changes no row, so a
    // repeated claim ends as a conflict.
    const int added =
        call.Db.Run("INSERT OR IGNORE INTO planting_claims VALUES(?, ?, ?)", {call.User, site.Id, call.Now});
    Require(added == 1, Refused::Conflict, "AlreadyClaimed");
    return Ok(DescribeClaim(site, call.Now));
}

// The id is echoed from the path. Customer accepts whatever id it is given, while Partner checks
// it first.
Json Profile(const Call& call, const char* name) {
    return {{"id", call.Arguments[0]},
            {"name", name},
            {"logoUrl", Picture(call, SampleSites.back(), "icon")},
            {"bio", English("A sample organisation. It does not exist, and plants no real trees.")},
            {"urlTitle", English("A sample picture")},
            {"url", English(Picture(call, SampleSites.front(), "valley"))}};
}

Response Customer(Call& call) {
    return Ok(Profile(call, "Vallowyn (sample)"));
}

Response Partner(Call& call) {
    Require(call.Arguments[0] == PartnerId, Refused::NotFound, "PartnerNotFound");
    Json partner = Profile(call, "Sample Planters");
    partner["type"] = "TreePlanting";
    return Ok(partner);
}

Response Project(Call& call) {
    const SampleSite& site = SiteNamed(call.Arguments[0]);
    return Ok({{"id", site.Id},
               {"partnerId", PartnerId},
               {"name", English(site.Name)},
               {"description", English(Disclaimer)}});
}

Response ServePicture(Call& call) {
    // Takes the name up to the first dot, so "grove.svg" and "grove" give the same picture.
    auto svg = PaintSample(SiteNamed(call.Arguments[0]), Split(call.Arguments[1], '.').front());
    if (!svg) throw Refusal(Refused::NotFound, "PictureNotFound");
    return {.Body = *std::move(svg), .ContentType = "image/svg+xml"};
}

} // namespace

// Nothing for an id that LogIn has not handed out.
std::optional<std::string> UserOfPlanter(World& world, std::string_view planterId) {
    const auto row = world.Db.First("SELECT user FROM planters WHERE id = ?", {planterId});
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

// No two of these patterns fit the same request, so their order is free.
void AddTovrelRoutes(Routes& routes) {
    routes.push_back({"POST", "/game/tovrel", Access::Player, OrderTrees});
    routes.push_back({"POST", "/tovrel/user/*/customer/*", Access::SignedIn, LogIn});
    routes.push_back(
        {"POST", "/tovrel/user/claimReward/customerInventory/*/allocationIndex/*", Access::Planter, ClaimReward});
    routes.push_back({"GET", "/tovrel/impact/customer/*/type/*", Access::Planter, GlobalImpact});
    routes.push_back({"GET", "/tovrel/inventory/customer/*/type/*", Access::Planter, Inventory});
    routes.push_back({"GET", "/tovrel/inventory/customer/*/type/*/item/*", Access::Planter, TreeDetail});
    routes.push_back({"GET", "/tovrel/inventory/customer/*/type/*/active", Access::Planter, Projects});
    routes.push_back({"GET", "/tovrel/customer/*", Access::Planter, Customer});
    routes.push_back({"GET", "/tovrel/partner/*", Access::Planter, Partner});
    routes.push_back({"GET", "/tovrel/project/*", Access::Planter, Project});
    routes.push_back({"GET", "/tovrel/pictures/*/*", Access::Anyone, ServePicture});
}

} // namespace vallowyn::server
