#pragma once

#include "contracts/island/IslandScreenEvents.h" // NodeSelected
