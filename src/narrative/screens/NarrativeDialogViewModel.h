#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/progression/AvatarModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class Canvas;
class IAddressableContentResolver;
class IAudioProducer;
class TelemetryAPI;

// What one story dialog shows, built by the presenter from a story message and the current layout.
struct NarrativeDialogState {
    NarrativeMessageType MessageType = NarrativeMessageType::Simple;
    std::string ContentKey;
    std::string SpeakerKey;
    float VerticalOffset = 0;
    float HorizontalOffset = 0;
    float Width = 0;
    bool ShowBackground = false;
    AvatarModel LeftAvatar;
    AvatarModel RightAvatar;
    std::shared_ptr<DialogVoiceDefinition> SpeakersVoice; // null for a line without a voice
    std::string VocalizationId;
    std::string DialogId; // the story key, which telemetry names it by
    bool IsRaycastTarget = true;
};

// A dialog view of that style has been put away, and the portraits of its conversation can go.
struct NarrativeDialogClosedEvent {
    NarrativeMessageType MessageTypeToClear = NarrativeMessageType::Simple;
};

// The speech bubble in which story messages are read. Its text types itself out: the first tap finishes the typing,
// the next asks the story for the next message. One view of it stays in the scene for each presentation style and is
// refilled with every message.
class NarrativeDialogViewModel final : public UiViewModelWith<NarrativeDialogState> {
public:
    using State = NarrativeDialogState;

    static constexpr const char* DialogButtonAudioEventName = "NarrativePageTurn";

    static void Describe(Fields<NarrativeDialogViewModel>& fields);

    // The tap on the dialog.
    void CloseAfterMinTimeElapsed();
    // Moves on to the next message without finishing the typing.
    void PlayNextMessage();
    // The typing has reached the end of the text.
    void OnCompletedTextAnimation();

    StringProperty Speaker;
    StringProperty Content;
    FloatProperty VerticalOffset;
    IntProperty BackgroundAlphaOption;
    BoolProperty ShowNextIcon;
    BoolProperty IsRaycastTarget;
    BoolProperty ReadyToShow;
    BoolProperty ShowLeftAvatar;
    BoolProperty ShowRightAvatar;
    Trigger SkipDialogTextAnimation;
    TupleProperty<float, float> HorizontalOffset; // the offset, then the width
    ViewProperty<AvatarModel> LeftAvatar;
    ViewProperty<AvatarModel> RightAvatar;
    ViewProperty<std::shared_ptr<DialogVoiceDefinition>> SpeakersVoice;
    StringProperty VocalizationId;
    Trigger TriggerVocalization;

private:
    void Register(ServiceContainer& services) override;
    void Refresh() override;
    void IsClosing() override;

    void RequestNextMessage();

    IAudioProducer* _audio = nullptr;
    IStoryMessageService* _storyMessages = nullptr;
    IAddressableContentResolver* _content = nullptr;
    TelemetryAPI* _telemetry = nullptr;
    bool _isTextFinished = false;
    std::int64_t _shownAtMilliseconds = 0;
    std::vector<std::string> _loadedPortraitKeys;
};

// The view of one dialog style. Its object is named after the style, which is how its closing names what to clear.
class NarrativeDialogView final : public View<NarrativeDialogViewModel> {
public:
    static void Describe(Fields<NarrativeDialogView>& fields);

    // The style that the object's name gives; a name that is no style gives Simple.
    NarrativeMessageType MessageType() const;

    void Show();
    // Hides the dialog and lets its conversation's portraits go. The view stays for the next conversation.
    void Remove() override;

private:
    Handle<Canvas> _canvas;
};

} // namespace vallowyn
