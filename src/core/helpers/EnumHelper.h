#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "base/math/Random.h"
#include "base/reflect/Enum.h"

namespace vallowyn {

// The values of an enum by name, where a text that names nothing reads as the value 0.
template <NamedEnum T>
class EnumHelper {
public:
    // In ascending order.
    static std::vector<T> ToList() { return EnumValues<T>(); }

    static std::optional<std::string_view> Name(T value) { return EnumTableOf<T>().FindName(static_cast<int>(value)); }

    // The text is an exact name or a decimal number.
    static T Get(std::string_view text) { return ParseEnum<T>(text).value_or(T()); }
    static bool IsOfType(std::string_view text) { return ParseEnum<T>(text).has_value(); }

    static T Random() { return Process::Get<Dice>().Generator.Pick(ToList()); }

private:
    // A generator of its own, so that a draw does not disturb the game's rolls.
    struct Dice {
        vallowyn::Random Generator{static_cast<std::uint64_t>(FrameLoop::Current().WallTimeMs())};
    };
};

} // namespace vallowyn
