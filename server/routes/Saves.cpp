/*
 * Keeps each player's save as rows of text, one for each context and key, and answers questions
 * about their age. Save inserts or replaces single sections and Load returns those of one context
 * together with the shared ones, while the two clearing routes delete them. Times are stored in
 * milliseconds and sent in whole seconds.
 */
#include <algorithm>

#include "server/routes/Routes.h"

namespace vallowyn::server {
namespace {

constexpr std::string_view Shared = "Shared";

Response Save(Call& call) {
    for (const auto& [name, text] : call.Body.items()) {
        // A name is a context and a key: "Farm/board" gives "Farm" and "board", while "Farm",
        // "Farm/" and "a/b/c" are refused.
        const std::vector<std::string> parts = Split(name, '/');
        RequireWellFormed(parts.size() == 2 && !parts[0].empty() && !parts[1].empty() && text.is_string());
        // A new row gets the current time as both created_at and saved_at. Saving it again changes
        // only the text and saved_at, so Load can still tell when the save began.
        call.Db.Run("INSERT INTO sections VALUES(?1, ?2, ?3, ?4, ?5, ?5) "
                    "ON CONFLICT DO UPDATE SET text = ?4, saved_at = ?5",
                    {call.User, parts[0], parts[1], text.get_ref<const std::string&>(), call.Now});
    }
    return Ok("Saved");
}

// Null makes the game start afresh and overwrite the shared sections, so it is only for a player with no save at all.
Response Load(Call& call) {
    // The times span all contexts of the player. GROUP BY matters: without it, MIN and MAX would
    // yield a row of nulls even for a player with no sections.
    const auto times = call.Db.First(
        "SELECT MIN(created_at) / 1000, MAX(saved_at) / 1000 FROM sections WHERE user = ? GROUP BY user", {call.User});
    if (!times) return Ok(nullptr);

    Json data;
    // The shared object is present even when empty; the requested context appears only if it has
    // sections.
    data[Shared] = Json::object();
    for (const Row& section :
         call.Db.All("SELECT context, key, text FROM sections WHERE user = ? AND context IN (?, ?)",
                     {call.User, Shared, call.Arguments[0]}))
        data[section.Text(0)][section.Text(1)] = section.Text(2);
    return Ok({{"createdAt", times->Integer(0)}, {"savedAt", times->Integer(1)}, {"data", std::move(data)}});
}

Response ClearEverything(Call& call) {
    call.Db.Run("DELETE FROM sections WHERE user = ?", {call.User});
    return Ok(true);
}

Response ClearContext(Call& call) {
    const std::string& context = call.Arguments[0];
    // Shared sections serve all contexts, so they go only with ClearEverything.
    Require(!context.empty() && context != Shared, Refused::Malformed, "InvalidContext");
    call.Db.Run("DELETE FROM sections WHERE user = ? AND context = ?", {call.User, context});
    return Ok(true);
}

// In milliseconds, or nothing if this context was never saved.
std::optional<std::int64_t> LastSavedAt(Call& call) {
    const auto row = call.Db.First("SELECT MAX(saved_at) FROM sections WHERE user = ? AND context = ? GROUP BY user",
                                   {call.User, call.Arguments[0]});
    return row ? std::optional(row->Integer(0)) : std::nullopt;
}

Response SaveTime(Call& call) {
    return Ok(LastSavedAt(call).value_or(0) / 1000);
}

Response SecondsSinceSave(Call& call) {
    // A context never saved counts as saved now and gives 0, as does a save time ahead of the
    // clock.
    return Ok(std::max<std::int64_t>(0, call.Now - LastSavedAt(call).value_or(call.Now)) / 1000);
}

} // namespace

void AddSaveRoutes(Routes& routes) {
    routes.push_back({"POST", "/game/player", Access::Player, Save, MaxBodyBytes});
    routes.push_back({"GET", "/game/player/clear", Access::Player, ClearEverything});
    routes.push_back({"GET", "/game/player/clear/*", Access::Player, ClearContext});
    routes.push_back({"GET", "/game/player/saveTime/*", Access::Player, SaveTime});
    routes.push_back({"GET", "/game/player/savedTimeOffset/*", Access::Player, SecondsSinceSave});
    // This pattern also fits "/game/player/clear", so it must come after that route, or clearing
    // would load a context named "clear".
    routes.push_back({"GET", "/game/player/*", Access::Player, Load});
}

} // namespace vallowyn::server
