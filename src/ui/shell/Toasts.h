#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contracts/ui/IToastSystem.h"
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
};

// Shows toasts at the five places of the screen that its template gives, two at most at each. A toast that has faded
// keeps its place in the count until a newer one pushes it out, or its location is cleared.
//
// An anchor with a layout stacks its toasts; any other anchor has each one laid over it whole. The layer lies under
// the story's dialogs, so that a notice never hides what is said; while one shows, each anchor steps up by its lift,
// with its toasts in their order, so that both can be read.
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

private:
    void OnCreated() override;
    void OnDestroyed() override;

    GameObject* AnchorOf(ToastLocation location) const;
    void KeepClearOfDialog(bool isDialogShown);

    std::vector<AnchorReferenceTemplate> _toastAnchors;
    bool _isClearOfDialog = false;
    std::map<ToastLocation, std::vector<Handle<ViewBase>>> _toastLogs{{ToastLocation::TopRight, {}},
                                                                      {ToastLocation::BottomRight, {}},
                                                                      {ToastLocation::BottomLeft, {}},
                                                                      {ToastLocation::TopLeft, {}},
                                                                      {ToastLocation::TopMiddle, {}}};
};

} // namespace vallowyn
