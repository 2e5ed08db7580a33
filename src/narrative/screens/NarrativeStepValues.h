// The values of a story step's actions, read and checked before anything acts on them.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "contracts/narrative/NarrativeAction.h"

namespace vallowyn {

struct NarrativeStepDefinition;

// A value that does not fit its action. It stops the step's run.
class StepValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of a key that must hold a JSON string; nothing when the step lacks the key.
std::optional<std::string> StringOf(const NarrativeStepDefinition& step, NarrativeAction action);
std::optional<bool> BooleanOf(const NarrativeStepDefinition& step, NarrativeAction action);

// The parts of a text value, which must be at least so many.
std::vector<std::string> PartsOf(const std::string& text, char separator, std::size_t atLeast, NarrativeAction action);

// Numbers in step data are written with a point, whatever the device's language. Number is int or float.
template <class Number>
Number NumberIn(const std::string& text, NarrativeAction action);

bool BooleanIn(const std::string& text, NarrativeAction action);

// Pictures and templates come from the pack, named by keys such as "Story/Dawn". A key that climbs out of the pack, or
// names a file by its own path, is refused, whatever the loader would make of it.
const std::string& PackKeyIn(const std::string& key, NarrativeAction action);

} // namespace vallowyn
