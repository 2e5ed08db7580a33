#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/Ease.h"

namespace vallowyn {

// A number that passes through keys. It keeps the first key's value before that, and the last one's after it.
//
// Its text is "0: 1, 0.2: 1.3 outBack, 0.5: 1": times, values and, where wanted, the ease of the way to that key. A
// lone value is a constant, and "true" and "false" stand for 1 and 0.
class Curve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
        std::optional<Ease> Approach;
    };

    // Throws ValueError.
    static Curve FromText(std::string_view text);
    std::string ToText() const;

    // In order of time.
    const std::vector<Key>& Keys() const { return _keys; }
    float EndTime() const { return _keys.empty() ? 0 : _keys.back().Time; }

    // `ease` leads to the keys that name none. A curve without keys is 0.
    float Evaluate(float time, Ease ease = Ease::Linear) const;

private:
    std::vector<Key> _keys;
};

} // namespace vallowyn
