#pragma once

#include <string>

namespace vallowyn {

class Random;

// A version 4 UUID in lower case with hyphens. It is drawn from `random`, so a seeded game makes the same ids again.
std::string NewGuid(Random& random);

} // namespace vallowyn
