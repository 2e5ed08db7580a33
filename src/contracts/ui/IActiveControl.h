#pragma once

namespace vallowyn {

// A detail panel that the island screen shows and hides.
class IActiveControl {
public:
    virtual ~IActiveControl() = default;

    virtual void SetActive(bool active) = 0;
};

} // namespace vallowyn
