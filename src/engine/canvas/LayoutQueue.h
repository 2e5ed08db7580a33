#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/Handle.h"

namespace vallowyn {

class RectTransform;

// Remembers which trees of rectangles have changed, and lays out only those, only when somebody looks.
class LayoutQueue {
public:
    void Settle() {
        if (!_roots.empty() && !_isSettling) LayOutRoots();
    }

    // Settles, and tells the components of every rectangle that was resized since the last time.
    void SettleAndAnnounce();

    // The area that screen canvases fill.
    void SetScreenArea(const Rect& area) { _screenArea = area; }

    // How many rectangles have had their children arranged so far.
    std::uint64_t Arrangements() const { return _arrangements; }

private:
    friend class RectTransform;

    void Enqueue(RectTransform& root);
    void NoteResized(RectTransform& rect);
    void CountArrangement() { ++_arrangements; }
    void LayOutRoots();

    Rect _screenArea;
    std::vector<Handle<RectTransform>> _roots;
    std::vector<Handle<RectTransform>> _resized;
    std::uint64_t _arrangements = 0;
    bool _isSettling = false;
};

} // namespace vallowyn
