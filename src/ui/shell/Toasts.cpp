#include "ui/shell/Toasts.h"

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"
#include "engine/canvas/RectTransform.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {
namespace {

constexpr Logger ToastsLog("ToastSystem");

constexpr std::size_t ToastsPerLocation = 2;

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
