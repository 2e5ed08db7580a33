#pragma once

#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

// Every kind of sheet in the game, in the order in which a context's sheets are fetched and added.
const StaticDataMappings& GameSheets();

} // namespace vallowyn
