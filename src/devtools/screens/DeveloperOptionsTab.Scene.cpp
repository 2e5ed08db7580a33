/*
 * Developer actions that reach into the running game. The audio, console and toast services are
 * looked up on each call, and an action whose service is not found changes nothing. The canvas
 * switch works on the scene directly. The camera pair moves values between the tab's fields and
 * the camera tuning: loading fills the fields, publishing writes them back.
 */
#include "devtools/options/DeveloperOptionsTab.h"

#include "contracts/backend/IDebugConsole.h"
#include "contracts/ui/IToastSystem.h"
#include "devtools/options/CameraTuning.h"
#include "devtools/options/ServiceLookup.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scene.h"
#include "ui/audio/AudioProducer.h"
#include "ui/shell/Toasts.h"

// The tab's tools for the running scenes: sound, canvases, the island camera and a test toast.
namespace vallowyn {
namespace {

constexpr const char* BackgroundTracks[] = {"AmbienceIdleDay", "AmbienceIdleNight", "MusicBackgroundIdle"};

// The console draws itself apart from every canvas, so the canvases of the scenes are all that there is to switch.
void SetAllCanvasesEnabled(bool isEnabled) {
    // Inactive canvases are included, so that one on a sleeping object does not come up in the old
    // state when its object wakes. No earlier state is kept: enabling also turns on canvases that
    // were off before the disabling.
    for (Canvas* canvas : Engine::Current().GetScene().FindComponents<Canvas>(Inactive::Include))
        canvas->SetEnabled(isEnabled);
    // The panel is hidden when canvases are enabled as well as when they are disabled.
    if (auto* console = FindService<IDebugConsole>()) console->HidePanel();
}

// Only the game's own producer knows how to let a single event through.
AudioProducer* GameAudio() {
    // A missing service and a producer of another type both give null here, and the callers then
    // do nothing.
    return dynamic_cast<AudioProducer*>(FindService<IAudioProducer>());
}

} // namespace

void DeveloperOptionsTab::StopAllAudio() {
    if (auto* audio = FindService<IAudioProducer>()) audio->ForceStopAllAudio(/*release=*/false);
}

void DeveloperOptionsTab::StopBackgroundAudio() {
    // Only the volume of the listed tracks changes, and ResumeBackgroundAudio sets it to 1
    // whatever it was before.
    if (auto* audio = GameAudio())
        for (const char* track : BackgroundTracks) audio->SetVolumeOfAudioTrack(track, 0);
}

void DeveloperOptionsTab::ResumeBackgroundAudio() {
    if (auto* audio = GameAudio())
        for (const char* track : BackgroundTracks) audio->SetVolumeOfAudioTrack(track, 1);
}

void DeveloperOptionsTab::FocusOnSpecificSound() {
    if (auto* audio = GameAudio()) audio->FocusAudioEvent(FocusAudioKey);
}

void DeveloperOptionsTab::ClearAudioFocus() {
    if (auto* audio = FindService<IAudioProducer>()) audio->ClearIgnoreList();
}

void DeveloperOptionsTab::DisableAllUI() {
    SetAllCanvasesEnabled(false);
}

void DeveloperOptionsTab::EnableAllUI() {
    SetAllCanvasesEnabled(true);
}

void DeveloperOptionsTab::PublishCameraSettingOverrides() {
    if (!_camera) return;
    static_cast<void>(_camera->Write({.DragSensitivity = DragSensitivity,
                                      .SwipeSensitivity = SwipeSensitivity,
                                      .DecayThreshold = DecayThreshold,
                                      .ZoomGestureMagnification = ZoomGestureMagnification,
                                      .CameraHeightMin = CameraHeightMin,
                                      .CameraHeightMax = CameraHeightMax}));
}

void DeveloperOptionsTab::LoadCurrentCameraSettings() {
    const auto current = _camera ? _camera->Read() : std::nullopt;
    // Without a camera or readable settings the tab's fields keep their values.
    if (!current) return;
    // These six fields mirror those in PublishCameraSettingOverrides, so a new setting belongs in
    // both; one left out here would be published with the tab's own value over the camera's.
    DragSensitivity = current->DragSensitivity;
    SwipeSensitivity = current->SwipeSensitivity;
    DecayThreshold = current->DecayThreshold;
    ZoomGestureMagnification = current->ZoomGestureMagnification;
    CameraHeightMin = current->CameraHeightMin;
    CameraHeightMax = current->CameraHeightMax;
}

// The task-updated toast shows its progress text where other toasts have their icon.
void DeveloperOptionsTab::TriggerToast() {
    auto* toasts = RequireService<IToastSystem>("Toast system");
    if (!toasts) return;
    // Toasts already at this place are cleared first, so that repeated presses do not pile them
    // up.
    toasts->ClearToastsAtLocation(ToastLocation::TopMiddle);
    toasts->ShowToast(ToastType::TaskUpdatedToast,
                      ToastItemState{.Content = ToastTitle,
                                     .IconPath = ToastProgressText,
                                     .BorderColourHex = "#FFFFFF",
                                     .PreIconText = "",
                                     .Progress = ToastProgress,
                                     .ClickCallback = [] { DevLog.Info("Toast Clicked!"); }},
                      ToastLocation::TopMiddle);
}

} // namespace vallowyn
