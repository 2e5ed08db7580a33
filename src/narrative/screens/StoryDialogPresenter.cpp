/*
 * Turns story message events into visible dialogs, with one reusable view per presentation style.
 * An event is combined with the current layout into a request, the request becomes a view state,
 * and the state goes to the existing view of that style or to one made from its template.
 * Overrides write to the layout fields, which are read when the next event arrives, so they have
 * to come before the message they are meant for. Closing removes the views, resets the layout and
 * announces that the dialog is gone.
 */
#include "narrative/screens/StoryDialogPresenter.h"

#include <stdexcept>

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/helpers/EnumHelper.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

constexpr Logger StoryDialogPresenterLog("NarrativeSystem");

// Throws before the caller assigns anything, so a bad value leaves the layout field as it was. The
// category is passed in only for the error text.
float FloatIn(const std::string& category, const std::string& value) {
    const auto number = ParseFloat(value);
    if (!number) throw std::invalid_argument(category + " takes a number, not \"" + value + "\"");
    return *number;
}

bool BooleanIn(const std::string& category, const std::string& value) {
    const auto flag = ParseBool(value);
    if (!flag) throw std::invalid_argument(category + " takes true or false, not \"" + value + "\"");
    return *flag;
}

// A number names the category by its value; a name that is none of them falls to the first.
StoryMessageOverrideCategory CategoryOf(const std::string& text) {
    // Numbers are tried first, so that \"3\" is read as a position and not looked up as a name.
    if (const auto number = ParseInt(text)) {
        const auto categories = EnumHelper<StoryMessageOverrideCategory>::ToList();
        // With six categories, \"3\" gives Width, while \"6\" and \"-1\" throw.
        if (*number < 0 || *number >= static_cast<int>(categories.size()))
            throw std::invalid_argument("No story message layout has the category " + text);
        return categories[static_cast<std::size_t>(*number)];
    }
    return EnumHelper<StoryMessageOverrideCategory>::Get(text);
}

} // namespace

void NarrativeMessageTemplateConnection::Describe(Fields<NarrativeMessageTemplateConnection>& fields) {
    fields.Field("messageType", &NarrativeMessageTemplateConnection::MessageType)
        .Field("template", &NarrativeMessageTemplateConnection::DialogTemplate);
}

void StoryDialogPresenter::Describe(Fields<StoryDialogPresenter>& fields) {
    fields.Field("templates", &StoryDialogPresenter::_templates);
}

void StoryDialogPresenter::OnCreated() {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<ShowStoryMessageEvent>(
        *this, [this](const ShowStoryMessageEvent& event) { OpenStoryMessageFromDefinition(event); });
    // Both close events lead to the same method, so the end of a tutorial also closes story
    // dialogs and resets their layout.
    broker.Subscribe<CloseStoryMessagesEvent>(*this, [this] { CloseAll(); });
    broker.Subscribe<CloseTutorialEvent>(*this, [this] { CloseAll(); });
}

void StoryDialogPresenter::OpenStoryMessageFromDefinition(const ShowStoryMessageEvent& event) {
    // An event without a message is ignored, and an open dialog stays as it is.
    if (!event.StoryMessage) return;
    const StoryMessageDefinition& message = *event.StoryMessage;
    // Without the service, the content key itself is shown. Only the content is looked up here;
    // the speaker's name is passed on as it stands.
    const auto* localization = Resolve<ILocalizationService>();
    // The left avatar is marked as the active speaker for every message that comes this way.
    OpenStoryMessage({
        .Id = event.Id,
        .MessageType = _messageType,
        .ContentKey = localization ? localization->Get(message.Content) : message.Content,
        .SpeakerKey = message.SpeakerName,
        .VerticalOffset = _storyMessageVerticalOffset,
        .HorizontalOffset = _storyMessageHorizontalOffset,
        .Width = _storyMessageWidth,
        .ShowBackground = _storyMessageShowBackground,
        .LeftAvatar = {.AvatarIconPath = message.LeftAvatar, .IsActiveSpeaker = true, .PositionIndex = 0},
        .RightAvatar = {.AvatarIconPath = message.RightAvatar, .IsActiveSpeaker = false, .PositionIndex = 0},
        .SpeakerVoice = event.SpeakerVoice,
        .VocalizationId = message.VocalizationId,
        .IsRaycastTarget = _storyMessageIsRaycastTarget,
    });
}

// Copies field by field, with Id becoming DialogId and SpeakerVoice becoming SpeakersVoice. A
// field added to the request reaches the view only if it is added here too.
NarrativeDialogState StoryDialogPresenter::BuildNarrativeDialogFromRequest(const ShowNarrativeRequest& request) {
    return {
        .MessageType = request.MessageType,
        .ContentKey = request.ContentKey,
        .SpeakerKey = request.SpeakerKey,
        .VerticalOffset = request.VerticalOffset,
        .HorizontalOffset = request.HorizontalOffset,
        .Width = request.Width,
        .ShowBackground = request.ShowBackground,
        .LeftAvatar = request.LeftAvatar,
        .RightAvatar = request.RightAvatar,
        .SpeakersVoice = request.SpeakerVoice,
        .VocalizationId = request.VocalizationId,
        .DialogId = request.Id,
        .IsRaycastTarget = request.IsRaycastTarget,
    };
}

// A view that is made here shows itself as it starts; one that is reused is refilled and shown at once.
void StoryDialogPresenter::OpenStoryMessage(const ShowNarrativeRequest& request) {
    // Each message gets a state object of its own, so the one a view was given earlier is not
    // altered.
    auto state = std::make_shared<NarrativeDialogState>(BuildNarrativeDialogFromRequest(request));
    // A style that was never shown and a style whose view no longer exists both give null, and
    // both lead to making a new view.
    if (NarrativeDialogView* view = DialogOf(request.MessageType)) {
        // The state has to be in place before the view is notified and shown, or it would present
        // the previous message.
        view->SetRawState(state);
        view->NotifyAboutChanges();
        view->Show();
    } else {
        // The first entry for the style wins; later entries for the same style are not used.
        const auto connection =
            std::ranges::find(_templates, request.MessageType, &NarrativeMessageTemplateConnection::MessageType);
        // Leaving here skips the end of the method, so the last message id is unchanged and no
        // visibility message is sent.
        if (connection == _templates.end() || !connection->DialogTemplate) {
            StoryDialogPresenterLog.Error("No dialog template for the style {}; the message {} is not shown.",
                                          request.MessageType, request.Id);
            return;
        }
        GameObject& dialog = connection->DialogTemplate.Instantiate(
            &Object(), [&](GameObject& made) { made.SetName(EnumName(request.MessageType)); });
        // Inactive objects are searched as well, because a template may hold its view switched
        // off.
        auto* made = dialog.GetComponentInChildren<NarrativeDialogView>(Inactive::Include);
        if (!made) {
            StoryDialogPresenterLog.Error("The dialog template of the style {} has no NarrativeDialogView.",
                                          request.MessageType);
            // Without this, the unusable object would stay as a child of the presenter.
            dialog.Destroy();
            return;
        }
        // The state is handed over right after the object is made, because the new view shows
        // itself when it starts and needs its content by then.
        made->SetRawState(state);
        // Stored only once the view is known to exist. This also replaces an empty handle left
        // from an earlier view of the style.
        _instantiatedNarrativeTemplates[request.MessageType] = made;
    }
    // Both paths meet here. CloseAll reads this id for its telemetry.
    _lastOpenedMessageId = request.Id;
    MessageBroker::Default().Publish(StoryDialogVisibilityChanged{.IsShown = true});
}

void StoryDialogPresenter::CloseAll() {
    // The id has to be logged before the next statement clears it.
    if (auto* telemetry = Resolve<TelemetryAPI>())
        telemetry->LogTelemetry(TagEvent::StoryMessageClosed, {{"Id", _lastOpenedMessageId}});
    _lastOpenedMessageId.clear();
    // A failure while removing views is caught so that the layout reset and the visibility message
    // below still happen.
    try {
        // The entries stay in the map after a normal close. At the next message, DialogOf finds
        // out whether a view can be reused.
        for (auto& [type, view] : _instantiatedNarrativeTemplates)
            if (view) view->Remove();
    } catch (const std::exception& failure) {
        // The views are made again by the next message.
        _instantiatedNarrativeTemplates.clear();
        StoryDialogPresenterLog.Error(failure.what());
    }
    RestoreLayout();
    MessageBroker::Default().Publish(StoryDialogVisibilityChanged{.IsShown = false});
}

// Changes the stored layout only; a dialog that is already open is not refreshed. For example,
// \"Width\" with \"450\" makes the next message 450 wide, and the close after it brings back 600.
void StoryDialogPresenter::OverrideStoryMessage(const std::string& category, const std::string& value) {
    switch (CategoryOf(category)) {
    case StoryMessageOverrideCategory::HorizontalOffset:
        _storyMessageHorizontalOffset = FloatIn(category, value);
        break;
    case StoryMessageOverrideCategory::VerticalOffset: _storyMessageVerticalOffset = FloatIn(category, value); break;
    case StoryMessageOverrideCategory::ShowBackground: _storyMessageShowBackground = BooleanIn(category, value); break;
    case StoryMessageOverrideCategory::Width: _storyMessageWidth = FloatIn(category, value); break;
    // This changes the key by which the next message finds its view and its template.
    case StoryMessageOverrideCategory::MessageType: _messageType = EnumHelper<NarrativeMessageType>::Get(value); break;
    case StoryMessageOverrideCategory::IsRaycastTarget:
        _storyMessageIsRaycastTarget = BooleanIn(category, value);
        break;
    }
}

NarrativeDialogView* StoryDialogPresenter::DialogOf(NarrativeMessageType type) const {
    // Uses find because operator[] would add an empty entry for a style that was never shown, and
    // can't be called in a const method.
    const auto found = _instantiatedNarrativeTemplates.find(type);
    return found == _instantiatedNarrativeTemplates.end() ? nullptr : found->second.Get();
}

// Has to cover each field that OverrideStoryMessage can write. A new category without a line here
// would keep its override after the dialog closes.
void StoryDialogPresenter::RestoreLayout() {
    _storyMessageIsRaycastTarget = DefaultStoryMessageIsRaycastTarget;
    _storyMessageShowBackground = DefaultStoryMessageShowBackground;
    _storyMessageVerticalOffset = DefaultStoryMessageVerticalOffset;
    _storyMessageHorizontalOffset = DefaultStoryMessageHorizontalOffset;
    _storyMessageWidth = DefaultStoryMessageWidth;
    _messageType = DefaultMessageType;
}

} // namespace vallowyn
