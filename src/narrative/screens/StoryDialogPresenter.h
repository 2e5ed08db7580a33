#pragma once

#include <map>
#include <string>
#include <vector>

#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/progression/AvatarModel.h"
#include "engine/templates/Template.h"
#include "narrative/screens/NarrativeDialogViewModel.h"

namespace vallowyn {

// The dialog template of one presentation style.
struct NarrativeMessageTemplateConnection {
    static void Describe(Fields<NarrativeMessageTemplateConnection>& fields);

    NarrativeMessageType MessageType = NarrativeMessageType::Simple;
    Template DialogTemplate;
};

// Everything that one dialog shows.
struct ShowNarrativeRequest {
    std::string Id; // the story key
    NarrativeMessageType MessageType = NarrativeMessageType::Simple;
    std::string ContentKey; // already localized
    std::string SpeakerKey;
    float VerticalOffset = 0;
    float HorizontalOffset = 0;
    float Width = 0;
    bool ShowBackground = false;
    AvatarModel LeftAvatar;
    AvatarModel RightAvatar;
    std::shared_ptr<DialogVoiceDefinition> SpeakerVoice;
    std::string VocalizationId;
    bool IsRaycastTarget = true;
};

// What a step may change of the dialog's layout, written "category:value".
VALLOWYN_ENUM(StoryMessageOverrideCategory, HorizontalOffset, VerticalOffset, ShowBackground, Width, MessageType,
              IsRaycastTarget);

// Puts the story's messages on the screen. It keeps one dialog view for each presentation style, made from its
// template the first time that style is shown and refilled afterwards, and closes them all when the conversation ends.
//
// The layout has fixed defaults. A step may override it for its own messages; it stays overridden for every dialog
// until the next close, which puts the defaults back.
class StoryDialogPresenter final : public Component {
public:
    static constexpr bool DefaultStoryMessageIsRaycastTarget = true;
    static constexpr bool DefaultStoryMessageShowBackground = false;
    static constexpr float DefaultStoryMessageVerticalOffset = 0.06f;
    static constexpr float DefaultStoryMessageHorizontalOffset = 0.0f;
    static constexpr float DefaultStoryMessageWidth = 600;
    static constexpr NarrativeMessageType DefaultMessageType = NarrativeMessageType::SimpleWithAvatars;

    static void Describe(Fields<StoryDialogPresenter>& fields);

    // Builds the request from the message and the current layout. The style is the layout's, not the event's.
    void OpenStoryMessageFromDefinition(const ShowStoryMessageEvent& event);
    void OpenStoryMessage(const ShowNarrativeRequest& request);
    // Closes every dialog and puts the layout back to its defaults.
    void CloseAll();

    // One entry of a step's override: a category by name or number, and its value. A value that does not fit, or a
    // number that names no category, throws std::invalid_argument and changes nothing.
    void OverrideStoryMessage(const std::string& category, const std::string& value);

    static NarrativeDialogState BuildNarrativeDialogFromRequest(const ShowNarrativeRequest& request);

    // The view that shows this style, once it has been made.
    NarrativeDialogView* DialogOf(NarrativeMessageType type) const;
    NarrativeMessageType CurrentMessageType() const { return _messageType; }

private:
    void OnCreated() override;
    void RestoreLayout();

    std::vector<NarrativeMessageTemplateConnection> _templates;
    std::map<NarrativeMessageType, Handle<NarrativeDialogView>> _instantiatedNarrativeTemplates;
    std::string _lastOpenedMessageId;

    bool _storyMessageIsRaycastTarget = DefaultStoryMessageIsRaycastTarget;
    bool _storyMessageShowBackground = DefaultStoryMessageShowBackground;
    float _storyMessageVerticalOffset = DefaultStoryMessageVerticalOffset;
    float _storyMessageHorizontalOffset = DefaultStoryMessageHorizontalOffset;
    float _storyMessageWidth = DefaultStoryMessageWidth;
    NarrativeMessageType _messageType = DefaultMessageType;
};

} // namespace vallowyn
