/*
 * Puts layout off until it is asked for, then places the queued roots and reports the rectangles
 * that were resized. RectTransform fills both lists, and a flag on each rectangle keeps it from
 * being listed twice.
 */
#include "engine/canvas/LayoutQueue.h"

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Guarded.h"

namespace vallowyn {

void LayoutQueue::Enqueue(RectTransform& root) {
    if (!std::exchange(root._isQueued, true)) _roots.emplace_back(root);
}

void LayoutQueue::NoteResized(RectTransform& rect) {
    if (!std::exchange(rect._isResizeQueued, true)) _resized.emplace_back(rect);
}

void LayoutQueue::LayOutRoots() {
    _isSettling = true;
    // Placing a root may queue another, so the loop goes by index, and the flag is cleared before
    // the root is placed.
    for (std::size_t index = 0; index < _roots.size(); ++index) {
        RectTransform* root = _roots[index].Get();
        if (!root) continue;
        root->_isQueued = false;
        if (!root->ParentRect()) Guarded([&] { root->PlaceAsRoot(_screenArea); });
    }
    _roots.clear();
    _isSettling = false;
}

// A component may answer a resize with another. A few rounds let that come to rest without letting it hang the frame.
void LayoutQueue::SettleAndAnnounce() {
    constexpr int MostRounds = 4;
    Settle();
    for (int round = 0; round < MostRounds && !_resized.empty(); ++round) {
        // The list is taken away first, so that a resize caused by a component goes into a new
        // list for the next round.
        for (const Handle<RectTransform>& rect : std::exchange(_resized, {})) {
            if (!rect) continue;
            rect->_isResizeQueued = false;
            const auto& components = rect->Object().Components();
            for (std::size_t index = 0; index < components.size(); ++index)
                if (components[index]->_isCreated) components[index]->Call(&Component::OnRectChanged);
        }
        Settle();
    }
}

} // namespace vallowyn
