#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/Clip.h"

namespace vallowyn {

// An animator's bools and integers. One that was never set is false, or 0.
using AnimatorValues = std::map<std::string, int, std::less<>>;

// A test of one such value, written "sleep", "!sleep" or "FocusSector = 2".
struct AnimatorCondition {
    static AnimatorCondition FromText(std::string_view text);
    std::string ToText() const;

    bool Holds(const AnimatorValues& values) const;

    std::string Name;
    int Expected = 1;
};

// A clip of an animator, with what leads to it and where it leads.
class AnimatorState final : public Clip {
public:
    static void Describe(Fields<AnimatorState>& fields);

private:
    friend class Animator;

    bool AnswersTo(std::string_view trigger, const AnimatorValues& values) const;
    bool IsHeld(const AnimatorValues& values) const { return _while && _while->Holds(values); }
    bool MayFollow(const AnimatorState& state) const;
    void Leave(GameObject& owner);

    std::vector<std::string> _triggers;
    std::optional<AnimatorCondition> _when;
    std::optional<AnimatorCondition> _while;
    std::vector<std::string> _from;
    std::string _next;
    float _blend = 0;
};

} // namespace vallowyn
