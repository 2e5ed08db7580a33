#include "ui/shell/Toasts.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Compositor.h"
#include "engine/canvas/RectTransform.h"
#include "engine/controls/Control.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/shell/KeepOnScreen.h"

namespace vallowyn {
namespace {

constexpr Logger ToastsLog("ToastSystem");

constexpr std::size_t ToastsPerLocation = 2;

// The room kept between a stack of notices and what it keeps clear of, in screen units.
constexpr float ClearanceGap = 18;

// Less than this is no move worth laying the stack out again for.
constexpr float SmallestMove = 0.5f;
// How often, in seconds, a shown stack looks again for the controls under it.
constexpr float ControlsLookSeconds = 0.1f;

} // namespace

void ToastItemViewModel::Describe(Fields<ToastItemViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("PreIconText", &ToastItemViewModel::PreIconText)
        .Property("Content", &ToastItemViewModel::Content)
        .Property("IconPath", &ToastItemViewModel::IconPath)
        .Property("BorderColourHex", &ToastItemViewModel::BorderColourHex)
        .Property("FadeActive", &ToastItemViewModel::FadeActive)
        .Property("Progress", &ToastItemViewModel::Progress)
        .Property("IsComplete", &ToastItemViewModel::IsComplete)
        .Command("Clicked", &ToastItemViewModel::Clicked);
}

void ToastItemViewModel::Initialize(const UserReadGuard&) {
    const ToastItemState& state = CurrentState();
    PreIconText.Set(state.PreIconText);
    Content.Set(state.Content);
    IconPath.Set(state.IconPath);
    BorderColourHex.Set(state.BorderColourHex);
    Progress.Set(state.Progress);
    IsComplete.Set(state.Progress >= 1);
    FadeActive.Set(true);
    After(*this, ToastTimeoutInSeconds, [this] { FadeActive.Set(false); });
}

// The callback may close what opened the toast, and this with it.
void ToastItemViewModel::Clicked() {
    if (const std::function<void()> callback = CurrentState().ClickCallback) callback();
    if (!HasScopeEnded()) FadeActive.Set(false);
}

void AnchorReferenceTemplate::Describe(Fields<AnchorReferenceTemplate>& fields) {
    fields.Field("toastLocation", &AnchorReferenceTemplate::Location)
        .Field("anchor", &AnchorReferenceTemplate::Anchor)
        .Field("dialogLift", &AnchorReferenceTemplate::DialogLift);
}

void ToastSystem::Describe(Fields<ToastSystem>& fields) {
    fields.Field("toastAnchors", &ToastSystem::_toastAnchors);
}

void ToastSystem::ShowGenericToast(const std::string& message, ToastLocation location) {
    ShowToast(ToastType::MessageToast,
              ToastItemState{.Content = message, .IconPath = GenericIconPath, .BorderColourHex = BorderColour},
              location);
}

void ToastSystem::ShowDebugToast(const std::string& message, ToastLocation location) {
    ShowToast(ToastType::DebugToast,
              ToastItemState{.Content = message, .IconPath = DebugIconPath, .BorderColourHex = BorderColour}, location);
}

void ToastSystem::ShowIconToast(const std::string& preIconText, const std::string& iconPath,
                                const std::string& localizedMessage, ToastLocation location) {
    ShowToast(ToastType::ToastWithIcon,
              ToastItemState{.Content = localizedMessage,
                             .IconPath = iconPath,
                             .BorderColourHex = BorderColour,
                             .PreIconText = preIconText},
              location);
}

// A task's progress stands alone at the top, and its count takes the place of an icon.
void ToastSystem::ShowTaskUpdatedToast(const ProgressModel& taskProgress, const std::string& taskName,
                                       std::function<void()> buttonCallback) {
    ClearToastsAtLocation(ToastLocation::TopMiddle);
    ShowToast(ToastType::TaskUpdatedToast,
              ToastItemState{.Content = taskName,
                             .IconPath = fmt::format("{}/{}", taskProgress.Numerator, taskProgress.Denominator),
                             .BorderColourHex = BorderColour,
                             .PreIconText = "",
                             .Progress = static_cast<float>(taskProgress.Numerator) /
                                         static_cast<float>(taskProgress.Denominator),
                             .ClickCallback = std::move(buttonCallback)},
              ToastLocation::TopMiddle);
}

void ToastSystem::ShowToast(ToastType toastType, std::any state, ToastLocation location) {
    const Template source = GetEngine().GetTemplates().Find(TemplateFolder + EnumName(toastType));
    if (!source) return ToastsLog.Error("The toast type {} has no template", toastType);
    GameObject* anchor = AnchorOf(location);
    if (!anchor) return ToastsLog.Error("The toast location {} has no anchor", location);

    GameObject& toast = source.Instantiate(anchor);
    auto* view = toast.GetComponent<ViewBase>();
    if (!view) {
        toast.Destroy();
        return ToastsLog.Error("The template of the toast type {} has no view", toastType);
    }
    // Only a notice that does something when tapped takes the tap; any other lets it through to what lies under it.
    const auto* item = std::any_cast<ToastItemState>(&state);
    if (item && !item->ClickCallback) toast.GetOrAddComponent<CanvasGroup>().BlocksRaycasts = false;
    view->SetRawState(std::move(state));
    if (RectTransform* rect = toast.Rect(); rect && !(anchor->Rect() && anchor->Rect()->Attached().Layout))
        rect->Stretch();

    std::vector<Handle<ViewBase>>& shown = _toastLogs.at(location);
    if (shown.size() >= ToastsPerLocation) RemoveToastAt(0, location);
    shown.emplace_back(*view);
}

void ToastSystem::RemoveToastAt(std::size_t index, ToastLocation location) {
    std::vector<Handle<ViewBase>>& shown = _toastLogs.at(location);
    if (index >= shown.size()) return;
    const Handle<ViewBase> view = shown[index];
    shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(index));
    if (view) view->Remove();
}

// The list is emptied first, so that a toast that shows another as it goes cannot disturb the walk.
void ToastSystem::ClearToastsAtLocation(ToastLocation location) {
    for (const Handle<ViewBase>& view : std::exchange(_toastLogs.at(location), {}))
        if (view) view->Remove();
}

void ToastSystem::ClearToasts() {
    for (const auto& [location, shown] : _toastLogs) ClearToastsAtLocation(location);
}

GameObject* ToastSystem::AnchorOf(ToastLocation location) const {
    for (const AnchorReferenceTemplate& entry : _toastAnchors)
        if (entry.Location == location) return entry.Anchor.Get();
    return nullptr;
}

void ToastSystem::OnCreated() {
    MessageBroker::Default().Subscribe<StoryDialogVisibilityChanged>(
        *this, [this](const StoryDialogVisibilityChanged& event) { KeepClearOfDialog(event.IsShown); });
    GetEngine().GetInput().FingerDown.Subscribe(*this,
                                                [this](const Finger& finger) { FadeWhatIsPressed(finger.Position); });
}

// The press goes on to whatever lies under the notice; the notice only makes way.
void ToastSystem::FadeWhatIsPressed(glm::vec2 position) {
    std::vector<ToastItemViewModel*> pressed;
    for (const auto& [location, shown] : _toastLogs)
        for (const Handle<ViewBase>& view : shown) {
            if (!view || !view->Object().IsActiveInHierarchy()) continue;
            const CanvasGroup* group = view->Object().GetComponent<CanvasGroup>();
            const std::optional<Rect> bounds = ScreenBounds(view->Object());
            if (!group || group->BlocksRaycasts || !bounds || !bounds->Contains(position)) continue;
            if (auto* model = dynamic_cast<ToastItemViewModel*>(view->DataContext().get())) pressed.push_back(model);
        }
    for (ToastItemViewModel* model : pressed) model->FadeActive.Set(false);
}

float ToastSystem::ClearanceFor(const Rect& stack, const std::vector<Rect>& obstacles, const Rect& screen, float gap) {
    const auto fits = [&](float move) {
        const Rect moved = stack.Moved({0, move});
        if (moved.Min.y < screen.Min.y || moved.Max.y > screen.Max.y) return false;
        const Rect reach = moved.Grown(gap);
        return std::ranges::none_of(obstacles, [&](const Rect& obstacle) { return obstacle.Overlaps(reach); });
    };
    if (fits(0)) return 0;

    // The stack stops a little beyond the gap, so that rounding cannot leave it touching.
    std::vector<float> moves;
    for (const Rect& obstacle : obstacles) {
        moves.push_back(obstacle.Min.y - gap - 1 - stack.Max.y);
        moves.push_back(obstacle.Max.y + gap + 1 - stack.Min.y);
    }
    // The shortest move first; of two as long, the one down, so that the order never rests on the obstacles' order.
    std::ranges::sort(moves, [](float left, float right) {
        return std::abs(left) != std::abs(right) ? std::abs(left) < std::abs(right) : left < right;
    });
    for (const float move : moves)
        if (fits(move)) return move;
    return 0;
}

// The anchors move, as they do for a story dialog, and each works out its move from where its stack would lie without
// it, so that the stack comes back once the way is clear. A place with no notice showing stands where it belongs.
void ToastSystem::OnLateUpdate(float deltaTime) {
    const auto isShowing = [this](ToastLocation location) {
        return std::ranges::any_of(_toastLogs.at(location), [](const Handle<ViewBase>& view) {
            return view && view->Object().IsActiveInHierarchy();
        });
    };
    const bool isAnyMoved =
        std::ranges::any_of(_toastAnchors, [](const auto& entry) { return entry.Clearance != 0 || entry.HasGivenWay; });
    if (!isAnyMoved &&
        std::ranges::none_of(_toastAnchors, [&](const auto& entry) { return isShowing(entry.Location); }))
        return;

    // The controls under a stack are looked for as it shows, and then a few times a second, as each look casts rays.
    _sinceControlsLooked += deltaTime;
    const bool looksAgain = _sinceControlsLooked >= ControlsLookSeconds;
    if (looksAgain) _sinceControlsLooked = 0;
    // The island's own words, such as a plant's countdown, are kept in view as the marked elements are.
    std::vector<Rect> keptClear = KeepClear::OnScreen(GetEngine());
    std::ranges::copy(KeepOnScreen::OnScreen(GetEngine()), std::back_inserter(keptClear));
    for (AnchorReferenceTemplate& entry : _toastAnchors) {
        if (!entry.Anchor || !entry.Anchor->Rect()) continue;
        const std::optional<Rect> stack = isShowing(entry.Location) ? ScreenBounds(*entry.Anchor) : std::nullopt;
        if (!stack)
            entry.ControlsBelow.clear();
        else if (looksAgain || !entry.WasShowing)
            LookForControls(entry, stack->Moved({0, -entry.Clearance}), keptClear);
        entry.WasShowing = stack.has_value();
        KeepOffControls(entry, stack, keptClear);
    }
}

// A move can bring the stack over other controls, which then count as well, a few times at most; the controls under
// the last place looked at count too, so that a stack that found no clear place gives way rather than cover them.
void ToastSystem::LookForControls(AnchorReferenceTemplate& entry, const Rect& atRest,
                                  const std::vector<Rect>& keptClear) {
    constexpr int Looks = 8;
    const Rect screen = GetEngine().GetScreen().Area();
    std::vector<Rect> obstacles = keptClear;
    entry.ControlsBelow.clear();
    float clearance = obstacles.empty() ? 0 : ClearanceFor(atRest, obstacles, screen, ClearanceGap);
    for (int look = 0; look < Looks; ++look) {
        bool isNew = false;
        for (const Rect& control : ControlsUnder(atRest.Moved({0, clearance}))) {
            if (std::ranges::any_of(obstacles, [&](const Rect& known) { return known == control; })) continue;
            obstacles.push_back(control);
            entry.ControlsBelow.push_back(control);
            isNew = true;
        }
        if (!isNew) return;
        if (look + 1 < Looks) clearance = ClearanceFor(atRest, obstacles, screen, ClearanceGap);
    }
}

// The stack's move is worked out from where it would lie without one, so that it comes back once the way is clear; a
// stack that no move takes off what it covers gives way.
void ToastSystem::KeepOffControls(AnchorReferenceTemplate& entry, const std::optional<Rect>& stack,
                                  const std::vector<Rect>& keptClear) {
    RectTransform& rect = *entry.Anchor->Rect();
    float clearance = 0;
    bool isCovering = false;
    if (stack) {
        const Rect atRest = stack->Moved({0, -entry.Clearance});
        std::vector<Rect> obstacles = keptClear;
        obstacles.insert(obstacles.end(), entry.ControlsBelow.begin(), entry.ControlsBelow.end());
        if (!obstacles.empty())
            clearance = ClearanceFor(atRest, obstacles, GetEngine().GetScreen().Area(), ClearanceGap);
        const Rect moved = atRest.Moved({0, clearance}).Grown(ClearanceGap);
        isCovering = std::ranges::any_of(obstacles, [&](const Rect& obstacle) { return obstacle.Overlaps(moved); });
    }
    if (std::abs(clearance - entry.Clearance) >= SmallestMove) {
        rect.SetAnchoredPosition(rect.AnchoredPosition() + glm::vec2{0, clearance - entry.Clearance});
        entry.Clearance = clearance;
    }
    if (isCovering == entry.HasGivenWay) return;
    entry.HasGivenWay = isCovering;
    CanvasGroup& group = entry.Anchor->GetOrAddComponent<CanvasGroup>();
    group.SetAlpha(isCovering ? 0.f : 1.f);
    group.BlocksRaycasts = !isCovering;
}

// The topmost thing of the screen under each of a few points across the stack, where that is a control that takes a
// press: what lies under another thing cannot be pressed, and the island's own ground is no control.
std::vector<Rect> ToastSystem::ControlsUnder(const Rect& stack) {
    std::vector<Rect> controls;
    const auto isNotice = [this](const GameObject* object) {
        for (; object; object = object->Parent())
            if (object == &Object()) return true;
        return false;
    };
    for (int across = 0; across < 4; ++across)
        for (int up = 0; up < 2; ++up) {
            const glm::vec2 point{stack.Min.x + stack.Width() * (static_cast<float>(across) + 0.5f) / 4,
                                  stack.Min.y + stack.Height() * (static_cast<float>(up) + 0.5f) / 2};
            for (const PointerHit& hit : GetEngine().GetCompositor().RayCast(point)) {
                if (!hit.Object || isNotice(hit.Object)) continue;
                const Control* control = nullptr;
                for (GameObject* object = hit.Object; object && !control; object = object->Parent())
                    control = object->GetComponent<Control>();
                if (hit.IsOnScreen && control && control->IsEnabled() && control->IsInteractable()) {
                    if (const std::optional<Rect> seen = ScreenBounds(control->Object())) controls.push_back(*seen);
                }
                break;
            }
        }
    return controls;
}

// A screen made while a line is already shown, as when the story goes on from the board to the island, starts aside:
// the toast system, which lasts from screen to screen, knows whether one is.
void StepAsideForStory::OnCreated() {
    MessageBroker::Default().Subscribe<StoryDialogVisibilityChanged>(
        *this, [this](const StoryDialogVisibilityChanged& event) { StepAside(event.IsShown, FadeSeconds); });
    const auto* toasts = dynamic_cast<const ToastSystem*>(Resolve<IToastSystem>());
    if (toasts && toasts->IsClearOfDialog()) StepAside(true, 0);
}

void StepAsideForStory::StepAside(bool isDialogShown, float seconds) {
    CanvasGroup& group = Object().GetOrAddComponent<CanvasGroup>();
    group.BlocksRaycasts = !isDialogShown;
    _fade.Kill();
    if (seconds <= 0) return group.SetAlpha(isDialogShown ? 0.f : 1.f);
    _fade = Tween::Fade(group, isDialogShown ? 0.f : 1.f, seconds).Play(*this);
}

// The anchors move, not the toasts, so a toast that comes while the dialog shows lands in the lifted stack.
void ToastSystem::KeepClearOfDialog(bool isDialogShown) {
    if (isDialogShown == _isClearOfDialog) return;
    _isClearOfDialog = isDialogShown;
    const float direction = isDialogShown ? 1.0f : -1.0f;
    for (const AnchorReferenceTemplate& entry : _toastAnchors) {
        RectTransform* rect = entry.Anchor ? entry.Anchor->Rect() : nullptr;
        if (!rect || entry.DialogLift == 0) continue;
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2{0, direction * entry.DialogLift});
    }
}

void ToastSystem::OnDestroyed() {
    if (Resolve<IToastSystem>() == this) ServiceContainer::Application().Unregister<IToastSystem>();
}

} // namespace vallowyn
