#pragma once

namespace vallowyn {

// Something that the tutorial can press for the player, even while the player's own input is locked.
class IInvokable {
public:
    virtual ~IInvokable() = default;

    virtual void Invoke() = 0;
};

} // namespace vallowyn
