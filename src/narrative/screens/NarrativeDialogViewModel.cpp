/*
 * Fills the dialog's bound properties from its state at each refresh, and turns a tap into either
 * the end of the typing or a request for the next message. That request can run Refresh again
 * before it returns, so the text flag, the closed dialog's id and its start time are dealt with
 * ahead of the call. Refresh also gathers the left portraits' keys, which are released once the
 * view's Remove publishes the closing event for the same style.
 */
#include "narrative/screens/NarrativeDialogViewModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "core/helpers/EnumHelper.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "engine/canvas/Canvas.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {
namespace {

// A span of time as analytics reads it: [d.]hh:mm:ss.fffffff.
std::string SpanText(std::int64_t milliseconds) {
    // The span comes from two readings of the wall clock, which may have been set back in between;
    // a negative span counts as zero.
    if (milliseconds < 0) milliseconds = 0;
    const std::int64_t seconds = milliseconds / 1000;
    const std::int64_t days = seconds / 86400;
    // The last field counts ten-millionths of a second, hence the factor of 10000. With 90061234
    // ms there are 90061 whole seconds and 1 day, which gives 1.01:01:01.2340000; below one day,
    // the day and its dot are left off.
    const std::string time = fmt::format("{:02}:{:02}:{:02}.{:07}", seconds / 3600 % 24, seconds / 60 % 60,
                                         seconds % 60, milliseconds % 1000 * 10000);
    return days > 0 ? fmt::format("{}.{}", days, time) : time;
}

} // namespace

void NarrativeDialogViewModel::Describe(Fields<NarrativeDialogViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Speaker", &NarrativeDialogViewModel::Speaker)
        .Property("Content", &NarrativeDialogViewModel::Content)
        .Property("VerticalOffset", &NarrativeDialogViewModel::VerticalOffset)
        .Property("BackgroundAlphaOption", &NarrativeDialogViewModel::BackgroundAlphaOption)
        .Property("ShowNextIcon", &NarrativeDialogViewModel::ShowNextIcon)
        .Property("IsRaycastTarget", &NarrativeDialogViewModel::IsRaycastTarget)
        .Property("ReadyToShow", &NarrativeDialogViewModel::ReadyToShow)
        .Property("ShowLeftAvatar", &NarrativeDialogViewModel::ShowLeftAvatar)
        .Property("ShowRightAvatar", &NarrativeDialogViewModel::ShowRightAvatar)
        .Trigger("SkipDialogTextAnimation", &NarrativeDialogViewModel::SkipDialogTextAnimation)
        .Property("HorizontalOffset", &NarrativeDialogViewModel::HorizontalOffset)
        .Property("LeftAvatar", &NarrativeDialogViewModel::LeftAvatar)
        .Property("RightAvatar", &NarrativeDialogViewModel::RightAvatar)
        .Property("SpeakersVoice", &NarrativeDialogViewModel::SpeakersVoice)
        .Property("VocalizationId", &NarrativeDialogViewModel::VocalizationId)
        .Trigger("TriggerVocalization", &NarrativeDialogViewModel::TriggerVocalization)
        .Command("CloseAfterMinTimeElapsed", &NarrativeDialogViewModel::CloseAfterMinTimeElapsed)
        .Command("PlayNextMessage", &NarrativeDialogViewModel::PlayNextMessage)
        .Command("OnCompletedTextAnimation", &NarrativeDialogViewModel::OnCompletedTextAnimation);
}

void NarrativeDialogViewModel::Register(ServiceContainer& services) {
    _audio = services.Resolve<IAudioProducer>();
    _storyMessages = services.Resolve<IStoryMessageService>();
    _content = services.Resolve<IAddressableContentResolver>();
    _telemetry = services.Resolve<TelemetryAPI>();
    // The event is broadcast, so a dialog whose current state has another type must keep its
    // portraits.
    MessageBroker::Default().Subscribe<NarrativeDialogClosedEvent>(
        *this, [this](const NarrativeDialogClosedEvent& closed) {
            if (closed.MessageTypeToClear == CurrentState().MessageType) IsClosing();
        });
}

void NarrativeDialogViewModel::Refresh() {
    const State& state = CurrentState();
    _shownAtMilliseconds = TimeHelper::CurrentUTCTimeInMilliseconds();
    if (_telemetry)
        _telemetry->LogTelemetry(TagEvent::StoryMessageOpened,
                                 {{"Id", state.DialogId}, {"SpeakerKey", state.SpeakerKey}});

    Content.Set(state.ContentKey);
    Speaker.Set(state.SpeakerKey);
    VerticalOffset.Set(state.VerticalOffset);
    BackgroundAlphaOption.Set(state.ShowBackground ? 1 : 0);
    HorizontalOffset.Set({state.HorizontalOffset, state.Width});
    ShowNextIcon.Set(_isTextFinished);
    IsRaycastTarget.Set(state.IsRaycastTarget);

    // Only the left portrait is let go when the conversation closes: it is the speaker's, and changes with each line.
    LeftAvatar.Set(state.LeftAvatar, /*updateAnyway=*/true);
    // Keys go in unfiltered, empty and repeated ones too; IsClosing sorts them out.
    _loadedPortraitKeys.push_back(state.LeftAvatar.AvatarIconPath);
    ShowLeftAvatar.Set(!state.LeftAvatar.AvatarIconPath.empty());
    RightAvatar.Set(state.RightAvatar, /*updateAnyway=*/true);
    ShowRightAvatar.Set(!state.RightAvatar.AvatarIconPath.empty());

    SpeakersVoice.Set(state.SpeakersVoice);
    if (!state.VocalizationId.empty()) {
        // The id goes in before the trigger fires, so that whatever the trigger starts finds this
        // line's id and not the one before.
        VocalizationId.Set(state.VocalizationId);
        TriggerVocalization.Set();
        ReadyToShow.Set(true);
    }
}

void NarrativeDialogViewModel::CloseAfterMinTimeElapsed() {
    if (!_isTextFinished) {
        SkipDialogTextAnimation.Set();
        _isTextFinished = true;
        ShowNextIcon.Set(true);
        return;
    }
    // Cleared before the request, because Refresh copies this flag into ShowNextIcon while the
    // request is still running. Cleared afterwards, the icon would show over a text that has only
    // begun to type.
    _isTextFinished = false;
    RequestNextMessage();
}

void NarrativeDialogViewModel::PlayNextMessage() {
    RequestNextMessage();
}

void NarrativeDialogViewModel::OnCompletedTextAnimation() {
    _isTextFinished = true;
    ShowNextIcon.Set(true);
}

// The next message refills this very dialog before the call returns, so what closed is read first.
void NarrativeDialogViewModel::RequestNextMessage() {
    const std::string closedId = CurrentState().DialogId;
    // Refresh overwrites the start time, so measuring after the request would give the new
    // message's age, close to zero. A dialog shown at 10000 and left at 14500 gives 4500, logged
    // as 00:00:04.5000000.
    const std::int64_t shownFor = TimeHelper::CurrentUTCTimeInMilliseconds() - _shownAtMilliseconds;
    if (_storyMessages) _storyMessages->PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars);
    if (_audio) _audio->PlayAudioEventByName(DialogButtonAudioEventName);
    // When the next message arrives during the request, its opened record is logged before this
    // closed one.
    if (_telemetry)
        _telemetry->LogTelemetry(TagEvent::StoryMessageClosed, {{"Id", closedId}, {"TimeElapsed", SpanText(shownFor)}});
}

// A key that came several times is let go once, as the resolver drops all its loads at once; the empty key of a
// missing portrait was never loaded.
void NarrativeDialogViewModel::IsClosing() {
    std::vector<std::string> released;
    // The exchange empties the list before anything is released, so a second closing finds nothing
    // to let go and the next conversation starts its own list. The keys a, empty, a lead to one
    // release of a.
    for (const std::string& key : std::exchange(_loadedPortraitKeys, {})) {
        if (key.empty() || std::ranges::find(released, key) != released.end()) continue;
        released.push_back(key);
        if (_content) _content->ReleaseAssetByKey(key);
    }
}

void NarrativeDialogView::Describe(Fields<NarrativeDialogView>& fields) {
    fields.Base<ViewBase>().Field("canvas", &NarrativeDialogView::_canvas);
}

NarrativeMessageType NarrativeDialogView::MessageType() const {
    return EnumHelper<NarrativeMessageType>::Get(Object().Name());
}

void NarrativeDialogView::Show() {
    if (_canvas) _canvas->SetEnabled(true);
    ViewBase::Show();
}

void NarrativeDialogView::Remove() {
    if (_canvas) _canvas->SetEnabled(false);
    // The style here comes from the object's name, while the view model compares it with the type
    // in its state; the two must agree for the portraits to be released.
    MessageBroker::Default().Publish(NarrativeDialogClosedEvent{MessageType()});
}

} // namespace vallowyn
