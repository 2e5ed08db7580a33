/*
 * Holds the rules by which an animator moves between states: which triggers a state answers, which
 * values it needs, which states it may follow and what it leaves behind. Conditions are read from
 * text and compared with the animator's values.
 */
#include "engine/motion/AnimatorState.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/reflect/Fields.h"
#include "base/text/Strings.h"

namespace vallowyn {

AnimatorCondition AnimatorCondition::FromText(std::string_view text) {
    // "!sleep" expects 0, a bare "sleep" keeps the default of 1, and "FocusSector = 2" expects 2.
    if (text.starts_with('!')) return {Trim(text.substr(1)), 0};
    const std::size_t equals = text.find('=');
    AnimatorCondition condition{Trim(text.substr(0, equals))};
    if (equals != text.npos) ValueRef::Of(condition.Expected).SetFromText(Trim(text.substr(equals + 1)));
    return condition;
}

std::string AnimatorCondition::ToText() const {
    return fmt::format("{} = {}", Name, Expected);
}

bool AnimatorCondition::Holds(const AnimatorValues& values) const {
    const auto found = values.find(Name);
    // A value never set counts as 0, so "!sleep" holds from the start.
    return (found == values.end() ? 0 : found->second) == Expected;
}

void AnimatorState::Describe(Fields<AnimatorState>& fields) {
    fields.Base<Clip>()
        .Field("on", &AnimatorState::_triggers)
        .Field("when", &AnimatorState::_when)
        .Field("while", &AnimatorState::_while)
        .Field("from", &AnimatorState::_from)
        .Field("next", &AnimatorState::_next)
        .Field("blend", &AnimatorState::_blend);
}

bool AnimatorState::AnswersTo(std::string_view trigger, const AnimatorValues& values) const {
    // A state that lists no triggers answers to its own name.
    const bool isNamed = _triggers.empty() ? trigger == Name() : std::ranges::count(_triggers, trigger) > 0;
    return isNamed && (!_when || _when->Holds(values));
}

bool AnimatorState::MayFollow(const AnimatorState& state) const {
    return _from.empty() || std::ranges::count(_from, state.Name()) > 0;
}

// What plays once is a deed, and is done even when it is cut short. What loops or is held is a mood, and passes.
void AnimatorState::Leave(GameObject& owner) {
    // Finishing comes first, since it may pose the object at the clip's end and would overwrite
    // what Restore puts back.
    Finish(owner);
    if (Loops() || _while) Restore(owner, Track::Memory::Found);
}

} // namespace vallowyn
