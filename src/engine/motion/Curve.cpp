/*
 * Turns text into a curve of timed keys and back, and reads values between those keys. Parsing
 * refuses keys that do not rise strictly in time, and Evaluate relies on that order for its search
 * and its division.
 */
#include "engine/motion/Curve.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/reflect/ValueRef.h"
#include "base/text/Strings.h"
#include "engine/templates/ValueForms.h"

namespace vallowyn {
namespace {

Ease ReadEase(std::string_view name) {
    for (const Ease ease : EnumValues<Ease>())
        if (EqualsIgnoreCase(EnumName(ease), name)) return ease;
    throw ValueError(fmt::format("There is no ease '{}'.", name));
}

Curve::Key ReadKey(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Without a colon `colon` is npos, and npos + 1 wraps round to 0, so the whole text is read as
    // the value and the time stays 0.
    const std::vector<std::string> words = ReadWords(text.substr(colon + 1));
    if (words.empty() || words.size() > 2)
        throw ValueError(fmt::format("A key is 'time: value' or 'time: value ease', not '{}'.", text));

    Curve::Key key;
    if (colon != text.npos) key.Time = ReadNumber(Trim(text.substr(0, colon)));
    key.Value = words[0] == "true" ? 1 : words[0] == "false" ? 0 : ReadNumber(words[0]);
    if (words.size() == 2) key.Approach = ReadEase(words[1]);
    return key;
}

} // namespace

Curve Curve::FromText(std::string_view text) {
    Curve curve;
    for (const std::string& part : SplitTrimmed(text, ',')) {
        const Key key = ReadKey(part);
        // EndTime is 0 for an empty curve, so without the first test a curve could not begin with
        // a key at 0.
        if (!curve._keys.empty() && key.Time <= curve.EndTime())
            throw ValueError(fmt::format("The key '{}' is no later than the one before it.", part));
        curve._keys.push_back(key);
    }
    return curve;
}

std::string Curve::ToText() const {
    std::string text;
    for (const Key& key : _keys) {
        text += fmt::format("{}{}: {}", text.empty() ? "" : ", ", key.Time, key.Value);
        if (key.Approach) text += " " + EnumName(*key.Approach);
    }
    return text;
}

float Curve::Evaluate(float time, Ease ease) const {
    if (_keys.empty()) return 0;
    // The first key later than `time`, so a time exactly on a key already gives that key's value.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::Time);
    if (next == _keys.begin()) return next->Value;
    const Key& last = *std::prev(next);
    if (next == _keys.end()) return last.Value;

    // With keys 0.2: 1.3 and 0.5: 1, a time of 0.35 is half way, which a linear ease turns into
    // 1.15.
    const float progress = (time - last.Time) / (next->Time - last.Time);
    return std::lerp(last.Value, next->Value, Eased(next->Approach.value_or(ease), progress));
}

} // namespace vallowyn
