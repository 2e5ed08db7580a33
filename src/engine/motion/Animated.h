#pragma once

#include "base/async/Subscription.h"
#include "engine/scene/Component.h"

namespace vallowyn {

// A component that takes part in the frame's animation phase only while it has something to do.
class Animated : public Component {
public:
    bool IsAnimating() const { return _frames.IsActive(); }

protected:
    // Asks for Animate on the coming frames. It does nothing while the component is not active and enabled.
    void Wake();

    // Answers whether there is more to do.
    virtual bool Animate(float deltaTime) = 0;

private:
    Subscription _frames;
};

} // namespace vallowyn
