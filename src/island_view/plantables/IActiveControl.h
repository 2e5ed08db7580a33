#pragma once

namespace vallowyn {

// A detail panel of the island screen, which the screen shows and hides.
class IActiveControl {
public:
    virtual ~IActiveControl() = default;
    virtual void SetActive(bool active) = 0;
};

} // namespace vallowyn
