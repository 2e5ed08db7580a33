#include "engine/canvas/Compositor.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Scene.h"

namespace vallowyn {
namespace {

// A picture drawn more than twice the screen's size is only ever seen in part, yet its raster is painted and held
// whole. Only the island's widest ground grows so large, at the camera's closest zoom, where at full size it would
// fill hundreds of megabytes of textures; beyond this it is magnified, and its plain colours hide that well. On the
// reference phone the limit of a texture's side comes first.
constexpr int CompositorScreensPerRaster = 2;

int Generation(const GameObject* object) {
    return object->Parent() ? 1 + Generation(object->Parent()) : 0;
}

bool ComesEarlierInHierarchy(const GameObject* first, const GameObject* second) {
    const int lead = Generation(first) - Generation(second);
    for (int step = 0; step < lead; ++step) first = first->Parent();
    for (int step = 0; step < -lead; ++step) second = second->Parent();
    if (first == second) return lead < 0;
    while (first->Parent() != second->Parent()) {
        first = first->Parent();
        second = second->Parent();
    }
    return first->SiblingIndex() < second->SiblingIndex();
}

bool LiesBehind(const DrawOrder& back, const DrawOrder& front) {
    if (back.IsOnScreen != front.IsOnScreen) return front.IsOnScreen;
    if (back.Order != front.Order) return back.Order < front.Order;
    if (back.Depth != front.Depth) return back.Depth > front.Depth;
    return ComesEarlierInHierarchy(back.Object, front.Object);
}

} // namespace

void Compositor::Add(Drawable& drawable) {
    _drawables.push_back(&drawable);
    _scene.NoteVisibleChange();
}

void Compositor::Remove(Drawable& drawable) {
    std::erase(_drawables, &drawable);
    _scene.NoteVisibleChange();
}

void Compositor::Sort(std::vector<Entry>& entries) const {
    _scene.SettleLayout();
    entries.clear();
    for (Drawable* drawable : _drawables)
        if (const auto order = drawable->Order(); order && !std::isnan(order->Depth))
            entries.push_back({drawable, *order});
    std::ranges::sort(entries, LiesBehind, &Entry::Order);
}

void Compositor::Compose() {
    _scene.SettleLayout();
    if (std::exchange(_composedRevision, _scene.Revision()) == _scene.Revision()) return;
    Sort(_sorted);
    _frame.Clear();
    const glm::ivec2 screen = _scene.GetEngine().GetScreen().PixelSize();
    _atlas.LimitSide(CompositorScreensPerRaster * std::max(screen.x, screen.y));
    for (const Entry& entry : _sorted) Guarded([&] { entry.Source->Draw(_frame, _atlas); });
    _atlas.ForgetUndrawn(std::exchange(_isSceneNew, false) ? Atlas::Undrawn::Every : Atlas::Undrawn::OfResizedPictures);
}

void Compositor::NoteNewScene() {
    _isSceneNew = true;
    _scene.NoteVisibleChange();
}

std::vector<PointerHit> Compositor::RayCast(glm::vec2 position) {
    std::vector<Entry> entries;
    Sort(entries);
    std::vector<PointerHit> hits;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) entry->Source->CollectHits(position, hits);
    return hits;
}

} // namespace vallowyn
