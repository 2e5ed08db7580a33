#include <array>

#include "server/routes/Routes.h"
#include "server/support/Sheets.h"

namespace vallowyn::server {
namespace {

constexpr std::array<std::string_view, 5> States{"Unseen", "Seen", "Read", "Claimed", "Deleted"};
constexpr std::array<std::string_view, 3> Visibilities{"None", "Inbox", "Interstitial"};
constexpr std::array<std::string_view, 5> InboxCategories{"None", "Message", "Trade", "Gift", "AdminGrant"};
constexpr std::array<std::string_view, 3> Actions{"None", "DeepLink", "ExternalLink"};

Path ItemPath(const std::string& user, const std::string& id) {
    return {"inboxes", user, "inboxItems", id};
}

Response ListItems(Call& call) {
    Json items = Json::array();
    for (const Json& item : call.Nodes.Read({"inboxes", call.User, "inboxItems"})) items.push_back(item);
    return Ok(items);
}

// As the game opens its developer options: the first row of the access sheet that names the player decides.
bool IsDeveloper(const Call& call) {
    for (const Json& row : HomeSheet(call, "DebugAccessDefinition"))
        if (Column(row, "PlayerId") == call.User) return Column(row, "HasAccess") == true;
    return false;
}

// Only the developer options send an item, which may carry a grant that the game pays on arrival.
Response CreateItem(Call& call) {
    RequirePermission(IsDeveloper(call));
    Json item{{"Visibility", Visibilities.at(Choice(call.Body, "Visibility", Visibilities))},
              {"Category", InboxCategories.at(Choice(call.Body, "Category", InboxCategories))},
              {"ActionType", Actions.at(Choice(call.Body, "ActionType", Actions))}};
    for (const char* key : {"Context", "ImageUrl", "Title", "Message", "Reward", "Action"})
        if (const std::string text = Text(call.Body, key); !text.empty()) item[key] = text;
    return Ok(Deliver(call, call.User, std::move(item)));
}

// Only the state is taken, and only forwards, so that no late or repeated request opens a claimed reward again.
Response UpdateItem(Call& call) {
    const Path path = ItemPath(call.User, Text(call.Body, "Id"));
    Json item = call.Nodes.Read(path);
    Require(item.is_object(), Refused::NotFound, "InboxItemNotFound");

    if (const std::size_t state = Choice(call.Body, "State", States); state > Choice(item, "State", States)) {
        item["State"] = States.at(state);
        call.Nodes.Write(path, item);
    }
    return Ok(item);
}

} // namespace

Json Deliver(World& world, const std::string& user, Json item) {
    const std::string id = world.NewKey();
    item["Id"] = id;
    item["CreatedAt"] = world.Now;
    item["State"] = States.front();
    world.Nodes.Write(ItemPath(user, id), item);
    return item;
}

void AddInboxRoutes(Routes& routes) {
    routes.push_back({"GET", "/game/inbox", Access::Player, ListItems});
    routes.push_back({"POST", "/game/inbox", Access::Player, CreateItem});
    routes.push_back({"POST", "/game/inbox/updateItem", Access::Player, UpdateItem});
}

} // namespace vallowyn::server
