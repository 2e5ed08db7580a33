#pragma once

#include <optional>
#include <string>

#include "server/support/Route.h"

namespace vallowyn::server {

// Each file of this folder adds its routes, and lends the others what is listed with it.

void AddActivityRoutes(Routes& routes);

void AddAuthRoutes(Routes& routes);
std::optional<std::string> UserOfToken(World& world, std::string_view token);

void AddContentRoutes(Routes& routes);
void OpenSeason(World& world);

void AddHeadStartRoutes(Routes& routes);
void ForgetClaimedHeadStarts(World& world);

void AddInboxRoutes(Routes& routes);
// Gives the item an id and a date, puts it into the player's inbox and returns it.
Json Deliver(World& world, const std::string& user, Json item);

void AddLeaderboardRoutes(Routes& routes);

void AddSaveRoutes(Routes& routes);

void AddStatusRoutes(Routes& routes);
bool IsShutOut(World& world, const std::string& user);

void AddTovrelRoutes(Routes& routes);
std::optional<std::string> UserOfPlanter(World& world, std::string_view planterId);

void AddTradeRoutes(Routes& routes);

void AddTreeRoutes(Routes& routes);

} // namespace vallowyn::server
