/*
 * Walks the objects under a canvas, forward to append their quads to the frame and backward to
 * find what lies under a pointer, and works out where elements lie on the screen. The compositor
 * asks each enabled canvas for its order, then has it draw or collect hits; a canvas that is drawn
 * within another gives no order and is covered by the outer walk. Canvases, groups and masks enter
 * themselves in their rectangle's Attachments, where both walks find them. What alters the picture
 * must call NoteVisibleChange, since the compositor builds no new frame while the scene's revision
 * stands still.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>

#include "base/reflect/Fields.h"
#include "engine/Engine.h"
#include "engine/canvas/Graphic.h"
#include "engine/input/PointerHandlers.h"

namespace vallowyn {
namespace {

// What the objects from some point upward do to those below.
struct Inherited {
    float Alpha = 1;
    bool BlocksRaycasts = true;
    bool IsCanvasEnabled = true;
};

// Climbs from the object itself to the root, so a caller that handles the object's own group
// passes its parent. Null gives the defaults, as above a root canvas. Alphas multiply: groups of
// 0.5 and 0.4 give 0.2. A disabled group counts for nothing, while a disabled canvas hides all
// below it.
Inherited InheritedFrom(const GameObject* object) {
    Inherited inherited;
    for (; object; object = object->Parent()) {
        if (!object->Rect()) continue;
        const RectTransform::Attachments& attached = object->Rect()->Attached();
        if (attached.OwnCanvas && !attached.OwnCanvas->IsEnabled()) inherited.IsCanvasEnabled = false;
        if (!attached.Group || !attached.Group->IsEnabled()) continue;
        inherited.Alpha *= attached.Group->Alpha();
        inherited.BlocksRaycasts &= attached.Group->BlocksRaycasts;
    }
    return inherited;
}

// Whether the walk of an outer canvas goes on into this child.
bool IsDrawnWithParent(const GameObject& child) {
    if (!child.IsActive()) return false;
    const Canvas* canvas = child.Rect() ? child.Rect()->Attached().OwnCanvas : nullptr;
    // A canvas drawn apart has its own entry in the compositor, so going into it here would draw
    // it twice.
    return !canvas || (canvas->IsEnabled() && !canvas->IsDrawnApart());
}

// The columns of the matrix are where the x axis, the y axis and the origin land, which is all
// that a flat element needs. Without a projection the object's world coordinates are taken as
// screen units.
Affine2 PlaneOf(const GameObject& object, const glm::mat4* projection) {
    const glm::mat4& toWorld = object.LocalToWorld();
    if (!projection) return {toWorld[0], toWorld[1], toWorld[3]};
    return {*projection * toWorld[0], *projection * toWorld[1], *projection * toWorld[3]};
}

// Solves map * p = point for p. With axes (2, 0) and (0, 2) and origin (10, 10), the point (14,
// 16) gives (2, 3). A map that flattens the plane, as a scale of 0 does, has no inverse and gives
// nothing.
std::optional<glm::vec2> Unmap(const Affine2& map, glm::vec2 point) {
    const glm::mat2 axes(map.X, map.Y);
    if (glm::determinant(axes) == 0) return std::nullopt;
    return glm::inverse(axes) * (point - map.Origin);
}

float LargestScale(const Affine2& map) {
    return std::max(map.Scale().x, map.Scale().y);
}

// One canvas's walk over its elements, appending the quads that each has kept.
struct DrawWalk {
    DrawList& List;
    Atlas& Rasters;
    const glm::mat4* Projection;
    float RestScale;

    // `view` leads from the screen's units to pixels and gathers the feedback scales on the way
    // down; `visible` is in pixels and shrinks with each mask. Both are handed down by value, so
    // siblings don't affect one another.
    void Visit(const GameObject& object, Affine2 view, Rect visible, float alpha) const {
        const RectTransform* rect = object.Rect();
        if (!rect) return VisitChildren(object, view, visible, alpha);

        const RectTransform::Attachments& attached = rect->Attached();
        alpha *= attached.FeedbackAlpha;
        if (attached.Group && attached.Group->IsEnabled()) alpha *= attached.Group->Alpha();
        // Alphas further down multiply this one, so nothing below could show either.
        if (alpha <= 0) return;

        const Rect area = rect->SettledArea();
        const Affine2 plane = PlaneOf(object, Projection);
        // Scales about the element's centre c, since p * s + c * (1 - s) leaves c in place: with s
        // = 0.9 and c = (100, 50) the offset is (10, 5). It goes into the view, so the children
        // follow, while HitWalk doesn't see it and the pointer's target keeps its size.
        if (const float scale = attached.FeedbackScale; scale != 1)
            view = view * Affine2{{scale, 0}, {0, scale}, plane * area.Center() * (1 - scale)};
        const Affine2 toPixels = view * plane;

        // Drawn before the mask is pushed, so a mask cuts the children but not its own object's
        // graphics.
        for (Graphic* graphic : attached.Graphics)
            if (graphic->IsEnabled()) graphic->Draw({List, Rasters, toPixels, area, visible, RestScale, alpha});

        if (!attached.OwnMask || !attached.OwnMask->IsEnabled()) return VisitChildren(object, view, visible, alpha);
        const Rect window = toPixels.Bounds(area);
        // Leaves before PushClip, so that each push still meets its pop.
        if (!window.Overlaps(visible)) return;
        List.PushClip(window, attached.OwnMask->Radius() * LargestScale(toPixels));
        VisitChildren(object, view, visible.Intersection(window), alpha);
        List.PopClip();
    }

    void VisitChildren(const GameObject& object, const Affine2& view, const Rect& visible, float alpha) const {
        const std::vector<GameObject*>& children = object.Children();
        for (size_t index = 0; index < children.size(); ++index) {
            Foresee(children, index);
            if (IsDrawnWithParent(*children[index])) Visit(*children[index], view, visible, alpha);
        }
    }

    // The elements lie wherever they were made. While one is drawn, the walk asks for the next ones, each a step
    // further along the pointers that drawing them follows, so that it seldom waits for memory.
    static void Foresee(const std::vector<GameObject*>& children, size_t index) {
        // Drawing child 0 fetches the object of child 3, the attachments of child 2 and the first
        // graphic of child 1. Each step reads what an earlier one asked for, so the distances
        // belong together. A prefetch is a hint and changes no result.
        if (index + 3 < children.size()) __builtin_prefetch(&children[index + 3]->Children());
        if (index + 2 < children.size())
            if (const RectTransform* rect = children[index + 2]->Rect()) __builtin_prefetch(&rect->Attached());
        if (index + 1 < children.size())
            if (const RectTransform* rect = children[index + 1]->Rect(); rect && !rect->Attached().Graphics.empty())
                __builtin_prefetch(rect->Attached().Graphics.front());
    }
};

bool StopsPointer(const RectTransform& rect) {
    // A hit test that is set decides alone, also when it says no.
    if (rect.HitTest()) return *rect.HitTest();
    const auto isSolid = [](const Graphic* graphic) { return graphic->IsEnabled() && graphic->StopsPointer(); };
    const auto isHandler = [](const std::unique_ptr<Component>& component) {
        return component->IsEnabled() && HandlesPointer(*component);
    };
    return std::ranges::any_of(rect.Attached().Graphics, isSolid) ||
           std::ranges::any_of(rect.Object().Components(), isHandler);
}

// The same walk backward, gathering the elements under one screen position.
struct HitWalk {
    glm::vec2 Position;
    const glm::mat4* Projection;
    std::vector<PointerHit>& Hits;

    // Children come before their parent and later siblings before earlier ones, the reverse of
    // drawing, so the hits run from front to back. Alpha plays no part: whether a faded group lets
    // the pointer through is up to its BlocksRaycasts.
    void Visit(GameObject& object) const {
        const RectTransform* rect = object.Rect();
        if (!rect) return VisitChildren(object);

        const RectTransform::Attachments& attached = rect->Attached();
        if (attached.Group && attached.Group->IsEnabled() && !attached.Group->BlocksRaycasts) return;
        const std::optional<glm::vec2> local = Unmap(PlaneOf(object, Projection), Position);
        const auto isWithin = [&](float reach) { return local && rect->SettledArea().Grown(reach).Contains(*local); };

        // Without a mask the children are visited even if the pointer misses this element, as they
        // may stick out of it. The mask's test uses the bare rectangle; the reach widens just the
        // element's own target.
        if (!attached.OwnMask || !attached.OwnMask->IsEnabled() || isWithin(0)) VisitChildren(object);
        if (isWithin(rect->Reach()) && StopsPointer(*rect)) Hits.push_back({&object, Projection == nullptr});
    }

    void VisitChildren(const GameObject& object) const {
        for (auto child = object.Children().rbegin(); child != object.Children().rend(); ++child)
            if (IsDrawnWithParent(**child)) Visit(**child);
    }
};

// Null means either a canvas on the screen or one in a world without a camera. A caller to whom
// the difference matters must also ask IsWorldSpace.
const glm::mat4* ProjectionOf(const Canvas& canvas) {
    const std::optional<glm::mat4>& projection = canvas.GetEngine().GetScreen().WorldProjection();
    return canvas.IsWorldSpace() && projection ? &*projection : nullptr;
}

std::optional<Affine2> MapToScreen(const GameObject& element) {
    const Canvas* canvas = element.GetComponentInParents<Canvas>();
    return canvas ? canvas->ToScreen(element) : std::nullopt;
}

} // namespace

void Canvas::Describe(Fields<Canvas>& fields) {
    // Reading `order` gives the inherited order where none was set; writing it makes the canvas
    // stand apart.
    fields.Accessor("order", &Canvas::SortingOrder, &Canvas::SetSortingOrder).Setter("world", &Canvas::SetWorldSpace);
}

void Canvas::OnAttached() {
    RectTransform& rect = Object().GetOrAddComponent<RectTransform>();
    rect.Attached().OwnCanvas = this;
    rect.Invalidate();
}

void Canvas::OnDetached() {
    if (RectTransform* rect = Object().Rect()) rect->Attached().OwnCanvas = nullptr;
    // What the canvas drew may now belong to the walk of an outer one.
    GetScene().NoteVisibleChange();
}

void Canvas::OnEnabled() {
    // Nested canvases are added too. Order() sorts them out in each frame, so a new parent or
    // sorting order needs no new registration.
    GetEngine().GetCompositor().Add(*this);
}

void Canvas::OnDisabled() {
    // The compositor holds a bare pointer, so the canvas must leave before it is destroyed.
    GetEngine().GetCompositor().Remove(*this);
}

// Starts at the parent, and counts disabled canvases as well: one inside a disabled canvas stays
// hidden instead of becoming a root.
Canvas* Canvas::Outer() const {
    for (const GameObject* above = Object().Parent(); above; above = above->Parent())
        if (above->Rect() && above->Rect()->Attached().OwnCanvas) return above->Rect()->Attached().OwnCanvas;
    return nullptr;
}

int Canvas::SortingOrder() const {
    if (_sortingOrder) return *_sortingOrder;
    return Outer() ? Outer()->SortingOrder() : 0;
}

void Canvas::SetSortingOrder(int order) {
    // Any value counts as an order of its own, even 0, and has the canvas drawn apart from then
    // on.
    _sortingOrder = order;
    GetScene().NoteVisibleChange();
}

bool Canvas::IsWorldSpace() const {
    const Canvas* outer = Outer();
    // A canvas inside one in the world is there too, whatever its own flag says.
    return _isWorldSpace || (outer && outer->IsWorldSpace());
}

void Canvas::SetWorldSpace(bool isWorldSpace) {
    _isWorldSpace = isWorldSpace;
    Object().Rect()->Invalidate();
    GetScene().NoteVisibleChange();
}

std::optional<Affine2> Canvas::ToScreen(const GameObject& object) const {
    const glm::mat4* projection = ProjectionOf(*this);
    // Without this test a missing camera would have world units pass for screen units.
    if (IsWorldSpace() && !projection) return std::nullopt;
    return PlaneOf(object, projection);
}

std::optional<DrawOrder> Canvas::Order() const {
    // Looks from the parent upward, because a canvas that is itself disabled has already left the
    // compositor.
    if (!IsDrawnApart() || !InheritedFrom(Object().Parent()).IsCanvasEnabled) return std::nullopt;
    if (!IsWorldSpace()) return DrawOrder{&Object(), true, SortingOrder()};
    const glm::mat4* projection = ProjectionOf(*this);
    if (!projection) return std::nullopt;
    // The projected z is the depth; the compositor takes the larger one as farther away.
    return DrawOrder{&Object(), false, SortingOrder(), (*projection * glm::vec4(Object().Position(), 1)).z};
}

void Canvas::Draw(DrawList& list, Atlas& atlas) {
    const Screen& screen = GetEngine().GetScreen();
    const glm::mat4* projection = ProjectionOf(*this);
    // With 3 pixels per unit and a camera that shows the canvas at half size, the rest scale is
    // 1.5.
    const float restScale = screen.PixelsPerUnit() * (projection ? LargestScale(PlaneOf(Object(), projection)) : 1);
    // The walk starts at this object, so the alpha of the groups above must be brought in. Masks
    // and feedback above a canvas drawn apart don't reach it: it begins with the whole screen
    // visible.
    DrawWalk{list, atlas, projection, restScale}.Visit(Object(), screen.ToPixels(), {{0, 0}, screen.PixelSize()},
                                                       InheritedFrom(Object().Parent()).Alpha);
}

void Canvas::CollectHits(glm::vec2 position, std::vector<PointerHit>& hits) const {
    // Groups above are checked here, and the walk checks them from this object down.
    if (InheritedFrom(Object().Parent()).BlocksRaycasts) HitWalk{position, ProjectionOf(*this), hits}.Visit(Object());
}

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Accessor("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::Interactable)
        .Field("blocksRaycasts", &CanvasGroup::BlocksRaycasts);
}

void CanvasGroup::SetAlpha(float alpha) {
    // The range must hold for DrawWalk, which drops a subtree at 0. Clamping before the comparison
    // also spares a new frame when 1.5 is set on a group already at 1.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (std::exchange(_alpha, alpha) != alpha && IsActiveAndEnabled()) GetScene().NoteVisibleChange();
}

void CanvasGroup::OnAttached() {
    Object().GetOrAddComponent<RectTransform>().Attached().Group = this;
}

void CanvasGroup::OnDetached() {
    if (RectTransform* rect = Object().Rect()) rect->Attached().Group = nullptr;
}

void CanvasGroup::OnEnabled() {
    GetScene().NoteVisibleChange();
}

void CanvasGroup::OnDisabled() {
    GetScene().NoteVisibleChange();
}

void Mask::Describe(Fields<Mask>& fields) {
    fields.Accessor("radius", &Mask::Radius, &Mask::SetRadius);
}

void Mask::SetRadius(float radius) {
    // In the element's own units; DrawWalk scales it to pixels.
    _radius = radius;
    GetScene().NoteVisibleChange();
}

void Mask::OnAttached() {
    Object().GetOrAddComponent<RectTransform>().Attached().OwnMask = this;
}

void Mask::OnDetached() {
    // The walks follow this pointer without asking whether the mask still lives.
    if (RectTransform* rect = Object().Rect()) rect->Attached().OwnMask = nullptr;
}

void Mask::OnEnabled() {
    GetScene().NoteVisibleChange();
}

void Mask::OnDisabled() {
    GetScene().NoteVisibleChange();
}

void SafeArea::OnCreated() {
    const Screen& screen = GetEngine().GetScreen();
    screen.Changed.SubscribeAndReplay(
        *this, [this, &screen] { Object().GetOrAddComponent<RectTransform>().SetMargin(screen.UnsafeEdges()); });
}

// The margins that the element was given still hold, from the screen's edges.
void ScreenWide::OnCreated() {
    const Screen& screen = GetEngine().GetScreen();
    RectTransform& rect = Object().GetOrAddComponent<RectTransform>();
    // `given` is a copy from before the first change. Starting from the current margin instead
    // would add the correction again at each change.
    screen.Changed.SubscribeAndReplay(*this, [&rect, &screen, given = rect.Margin()] {
        const Rect layout = screen.LayoutArea();
        Insets margin = given;
        // On a screen 1000 wide with a layout area from 200 to 800, margins of 16 become -184 on
        // both sides, which puts the edges 16 from the screen's own.
        margin.Left -= layout.Min.x;
        margin.Right -= screen.Size().x - layout.Max.x;
        rect.SetMargin(margin);
    });
}

namespace {

// The marks of every engine, which each removes as it is disabled or destroyed.
std::vector<const KeepClear*>& Marks() {
    static std::vector<const KeepClear*> marks;
    return marks;
}

} // namespace

void KeepClear::OnEnabled() {
    Marks().push_back(this);
}

void KeepClear::OnDisabled() {
    std::erase(Marks(), this);
}

std::vector<Rect> KeepClear::OnScreen(const Engine& engine) {
    std::vector<Rect> bounds;
    for (const KeepClear* mark : Marks()) {
        // The list is shared by all engines. A mark counts while its object is active, even if it
        // is faded out or under a disabled canvas.
        if (&mark->GetEngine() != &engine || !mark->Object().IsActiveInHierarchy()) continue;
        if (const std::optional<Rect> seen = ScreenBounds(mark->Object()); seen && !seen->IsEmpty())
            bounds.push_back(*seen);
    }
    return bounds;
}

namespace {

// Kept in the order of enabling, which lets OnScreen take the newest first by going backward.
std::vector<const ScreenRoom*>& Rooms() {
    static std::vector<const ScreenRoom*> rooms;
    return rooms;
}

} // namespace

void ScreenRoom::Describe(Fields<ScreenRoom>& fields) {
    fields.Field("below", &ScreenRoom::Below);
}

void ScreenRoom::OnEnabled() {
    Rooms().push_back(this);
}

void ScreenRoom::OnDisabled() {
    std::erase(Rooms(), this);
}

// An element that is gone or not shown, as under a form that hides the bars, leaves the whole screen.
std::optional<Rect> ScreenRoom::OnScreen(const Engine& engine) {
    for (auto room = Rooms().rbegin(); room != Rooms().rend(); ++room) {
        const ScreenRoom& mark = **room;
        if (&mark.GetEngine() != &engine || !IsShown(mark.Object())) continue;
        Rect area{{0, 0}, mark.GetEngine().GetScreen().Size()};
        // With y pointing up, the element's Min.y is its bottom: on a screen 800 high, a bar whose
        // bottom is at 740 leaves 0 to 740. One that has slid off to 820 still leaves 800, thanks
        // to the min.
        if (mark.Below && IsShown(*mark.Below))
            if (const std::optional<Rect> top = ScreenBounds(*mark.Below); top && !top->IsEmpty())
                area.Max.y = std::min(area.Max.y, top->Min.y);
        // A mark that leaves no room gives way to the one enabled before it.
        if (!area.IsEmpty()) return area;
    }
    return std::nullopt;
}

std::optional<Rect> ScreenBounds(const GameObject& element) {
    const std::optional<Affine2> toScreen = MapToScreen(element);
    if (!toScreen || !element.Rect()) return std::nullopt;
    return toScreen->Bounds(element.Rect()->Area());
}

// Gives nothing without a canvas, without a camera for one in the world, or for an element scaled
// flat.
std::optional<glm::vec2> ScreenToLocal(const GameObject& element, glm::vec2 position) {
    const std::optional<Affine2> toScreen = MapToScreen(element);
    return toScreen ? Unmap(*toScreen, position) : std::nullopt;
}

bool IsShown(const GameObject& element) {
    // Starts at the element, so its own canvas and group count too. Feedback alpha and the colours
    // of graphics don't.
    const Inherited inherited = InheritedFrom(&element);
    return element.IsActiveInHierarchy() && inherited.IsCanvasEnabled && inherited.Alpha > 0;
}

} // namespace vallowyn
