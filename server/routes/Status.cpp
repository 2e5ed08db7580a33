/*
 * Tells the game the time and the state of maintenance, and keeps running counts of metrics and
 * finished tasks. The counts are remembered under names prefixed "metric/" or "task/", which keeps
 * the two kinds apart. IsShutOut reads the same maintenance node that the game is shown.
 */
#include <algorithm>

#include "server/routes/Routes.h"

namespace vallowyn::server {
namespace {

Response Time(Call& call) {
    return Ok({{"time", call.NowInSeconds()}});
}

Response MaintenanceRecord(Call& call) {
    return Ok(call.Nodes.Read({"maintenance"}));
}

Response CountMetric(Call& call) {
    const std::string name = "metric/" + call.Arguments[0];
    // A name not yet remembered starts from 0, and the second argument is the amount to add.
    call.Remember(name, call.Recall(name).value_or(0) + call.IntegerArgument(1));
    return Ok(true);
}

// With added at 0 this only reads, so asking never creates a count. After two completions, a third
// answers previous 2 and total 3; asking afterwards answers 3 for both.
Response CountCompletions(Call& call, int added) {
    const std::string name = "task/" + call.Arguments[0] + "/" + call.Arguments[1];
    const std::int64_t previous = call.Recall(name).value_or(0);
    if (added != 0) call.Remember(name, previous + added);
    return Ok({{"previous", previous}, {"total", previous + added}});
}

Response Completions(Call& call) {
    return CountCompletions(call, 0);
}

Response CompleteTask(Call& call) {
    return CountCompletions(call, 1);
}

} // namespace

// As the game sees it, maintenance without a list of allowed players lets everybody in.
bool IsShutOut(World& world, const std::string& user) {
    if (world.Nodes.Read({"maintenance", "Status"}) != "HardMaintenance") return false;
    const Json allowed = world.Nodes.Read({"maintenance", "AllowedUIDs"});
    // An empty list shuts out everybody, whereas a value that is not an array counts as no list.
    return allowed.is_array() && std::find(allowed.begin(), allowed.end(), user) == allowed.end();
}

void AddStatusRoutes(Routes& routes) {
    routes.push_back({"GET", "/game/health/time", Access::Anyone, Time});
    routes.push_back({"GET", "/game/maintenance", Access::SignedIn, MaintenanceRecord});
    routes.push_back({"PUT", "/game/clientMetrics/*/*", Access::SignedIn, CountMetric});
    routes.push_back({"GET", "/game/taskChain/chain/*/task/*", Access::Player, Completions});
    routes.push_back({"PUT", "/game/taskChain/chain/*/task/*/complete", Access::Player, CompleteTask});
}

} // namespace vallowyn::server
