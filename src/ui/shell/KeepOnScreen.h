#pragma once

#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace vallowyn {

// Slides an element that stands on the island, sideways and up or down, as little as it takes, so that it stays wholly
// on the screen, and below the bars at its top (the screen's room, where one is marked),
// however near the edge the camera leaves the thing it belongs to, as a close zoom does at the top; back in the open,
// it returns to its own place.
//
// A slid element stands where its owner is not, so it gives way: while it would touch another such element on the
// screen, or an element marked to be kept clear (KeepClear), it is not shown and takes no press.
class KeepOnScreen final : public Component {
public:
    static void Describe(Fields<KeepOnScreen>& fields);

    // The room kept between the element and the screen's edge, in screen units.
    float Margin = 24;

    // How far, in screen units, an element lying from `left` to `right` moves to be within a screen this wide.
    static float ShiftOnto(float left, float right, float screenWidth, float margin);

    // Where every such element of an engine that is shown in its own place lies on the screen: words the player reads
    // there, such as a plant's countdown, which a notice must leave in view. One slid away from its owner, as below
    // the bars at the top, gives way itself and is not counted: under a form that covers the island, a notice would
    // otherwise find no place left.
    static std::vector<Rect> OnScreen(const Engine& engine);

    // Whether it stands away from its owner's place, and has given way.
    bool IsSlid() const { return _slide != 0 || _lift != 0; }
    bool HasGivenWay() const { return _hasGivenWay; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate(float deltaTime) override;

    void GiveWay(bool isInTheWay);
    bool IsInTheWay() const;

    // The slide across and the lift up given now, in the element's own units.
    float _slide = 0;
    float _lift = 0;
    bool _hasGivenWay = false;
};

} // namespace vallowyn
