#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contracts/ui/IToastSystem.h"
#include "engine/motion/Tween.h"
#include "engine/render/Rect.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// What a toast shows. The presets of the toast system fill it; a caller of ShowToast may pass its own.
struct ToastItemState {
    std::string Content;
    std::string IconPath;
    std::string BorderColourHex; // "#RRGGBB"
    std::string PreIconText;
    float Progress = 0; // from 0 to 1
    std::function<void()> ClickCallback;
};

// One toast. It fades by itself after a few seconds, or at once when it is tapped.
class ToastItemViewModel final : public UiViewModelWith<ToastItemState> {
public:
    static constexpr double ToastTimeoutInSeconds = 5;

    static void Describe(Fields<ToastItemViewModel>& fields);

    void Clicked();

    StringProperty PreIconText;
    StringProperty Content;
    StringProperty IconPath;
    StringProperty BorderColourHex;
    BoolProperty FadeActive;
    FloatProperty Progress;
    BoolProperty IsComplete;

private:
    void Initialize(const UserReadGuard& user) override;
};

using ToastItemView = View<ToastItemViewModel>;

// Where the toasts of one location go, and how far up they step while a story dialog shares their place.
struct AnchorReferenceTemplate {
    static void Describe(Fields<AnchorReferenceTemplate>& fields);

    ToastLocation Location = ToastLocation::TopRight;
    Handle<GameObject> Anchor;
    float DialogLift = 0; // in canvas units
    // How far the anchor stands moved up, or down when negative, to keep its notices off what must stay in view.
    float Clearance = 0;
    // Whether its notices wait out of sight, as no move takes them off the controls under them.
    bool HasGivenWay = false;
    // Where the controls lie that its stack would cover, as last looked for, and whether it showed a notice then.
    std::vector<Rect> ControlsBelow;
    bool WasShowing = false;
};

// Fades a button at the foot of a screen out while a story line is shown, as its page would stand over the button or
// touch it, and back in when the line is gone. While faded it takes no press.
class StepAsideForStory final : public Component {
public:
    static constexpr float FadeSeconds = 0.2f;

private:
    void OnCreated() override;
    void StepAside(bool isDialogShown, float seconds);

    Tween _fade;
};

// Shows toasts at the five places of the screen that its template gives, two at most at each. A toast that has faded
// keeps its place in the count until a newer one pushes it out, or its location is cleared.
//
// An anchor with a layout stacks its toasts; any other anchor has each one laid over it whole. The layer lies under
// the story's dialogs, so that a notice never hides what is said; while one shows, each anchor steps up by its lift,
// with its toasts in their order, so that both can be read.
//
// A notice with nothing to do when tapped lets presses through to the button under it, and fades as one comes down on
// it, so that it never stands in the player's way. A stack moves off whatever is marked to be kept clear and off every
// control that the player could press under it, as little as it takes; where no move clears them, its notices wait
// out of sight, taking no press, until the way is clear.
class ToastSystem final : public Component, public IToastSystem {
public:
    static constexpr const char* TemplateFolder = "PopUps/";
    static constexpr const char* GenericIconPath = "UI/R4 UI Assets/Art/art-social-invite-header";
    static constexpr const char* DebugIconPath = "UI/R6_UI_Assets/Icons/Misc/icon_task_border";
    static constexpr const char* BorderColour = "#FFFFFF";

    static void Describe(Fields<ToastSystem>& fields);

    void ShowGenericToast(const std::string& message, ToastLocation location) override;
    void ShowDebugToast(const std::string& message, ToastLocation location) override;
    void ShowIconToast(const std::string& preIconText, const std::string& iconPath, const std::string& localizedMessage,
                       ToastLocation location) override;
    void ShowTaskUpdatedToast(const ProgressModel& taskProgress, const std::string& taskName,
                              std::function<void()> buttonCallback) override;
    void ShowToast(ToastType toastType, std::any state, ToastLocation location) override;

    void ClearToasts() override;
    void ClearToastsAtLocation(ToastLocation location) override;

    void RemoveToastAt(std::size_t index, ToastLocation location);

    // The toasts of a location, the oldest first. A handle is empty once its toast has gone by itself.
    const std::vector<Handle<ViewBase>>& ToastsAt(ToastLocation location) const { return _toastLogs.at(location); }

    // Whether the anchors stand lifted clear of a story dialog.
    bool IsClearOfDialog() const { return _isClearOfDialog; }

    // The least move up or down, in screen units, that takes a stack lying at `stack` at least `gap` away from every
    // obstacle while it stays within `screen`; none when it is clear already, or when no move clears it.
    static float ClearanceFor(const Rect& stack, const std::vector<Rect>& obstacles, const Rect& screen, float gap);

private:
    void OnCreated() override;
    void OnDestroyed() override;

    void OnLateUpdate(float deltaTime) override;

    GameObject* AnchorOf(ToastLocation location) const;
    void KeepClearOfDialog(bool isDialogShown);
    std::vector<Rect> ControlsUnder(const Rect& stack);
    void LookForControls(AnchorReferenceTemplate& entry, const Rect& atRest, const std::vector<Rect>& keptClear);
    void KeepOffControls(AnchorReferenceTemplate& entry, const std::optional<Rect>& stack,
                         const std::vector<Rect>& keptClear);
    void FadeWhatIsPressed(glm::vec2 position);

    std::vector<AnchorReferenceTemplate> _toastAnchors;
    bool _isClearOfDialog = false;
    float _sinceControlsLooked = 0;
    std::map<ToastLocation, std::vector<Handle<ViewBase>>> _toastLogs{{ToastLocation::TopRight, {}},
                                                                      {ToastLocation::BottomRight, {}},
                                                                      {ToastLocation::BottomLeft, {}},
                                                                      {ToastLocation::TopLeft, {}},
                                                                      {ToastLocation::TopMiddle, {}}};
};

} // namespace vallowyn
