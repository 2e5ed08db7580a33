#pragma once

#include <cstdint>
#include <optional>

#include "base/reflect/ValueRef.h"

// The last step of the readers that fill a described value from text or from JSON.
namespace vallowyn::reflect_detail {

// Stores what a reader made of its input into a target of that very type; false when it made nothing of it.
template <class T>
bool StoreIfPresent(ValueRef target, std::optional<T> value) {
    if (value) At<T>(target.Address()) = std::move(*value);
    return value.has_value();
}

// Stores a number into an integer or an enum; false when there is none or it does not fit.
bool StoreInteger(ValueRef target, std::optional<std::int64_t> number);

} // namespace vallowyn::reflect_detail
