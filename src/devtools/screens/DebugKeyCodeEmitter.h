#pragma once

#include "engine/scene/Component.h"

namespace vallowyn {

// A marker that scenes made for developers may carry. It never lasts: its object is removed whenever it becomes
// active, so that no build shows it to a player.
class DebugKeyCodeEmitter final : public Component {
public:
    static void Describe(Fields<DebugKeyCodeEmitter>& fields);

private:
    void OnEnabled() override;
};

} // namespace vallowyn
