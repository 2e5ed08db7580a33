/*
 * Ties the static data's names for story messages, dialog voices and animal lines to their fields,
 * and numbers a chain's messages when the chain receives them.
 */
#include "contracts/narrative/StoryDefinitions.h"

#include <utility>

#include "base/reflect/Fields.h"

namespace vallowyn {

void StoryChainDefinition::SetItems(ItemList items) {
    Items = std::move(items);
    // Runs over Items, as the parameter has been moved from. Index is the position from 0 with
    // disabled messages counted too: if the second of three is disabled, the third still gets 2.
    for (int index = 0; const auto& message : Items) message->Index = index++;
}

void StoryMessageDefinition::Describe(Fields<StoryMessageDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("message_id", &StoryMessageDefinition::MessageId)
        .Field("disabled", &StoryMessageDefinition::Disabled)
        .Field("is_last_message", &StoryMessageDefinition::IsLastMessage)
        .Field("left_avatar", &StoryMessageDefinition::LeftAvatar)
        .Field("right_avatar", &StoryMessageDefinition::RightAvatar)
        .Field("speaker_name", &StoryMessageDefinition::SpeakerName)
        .Field("content", &StoryMessageDefinition::Content)
        .Field("dialog_voice_id", &StoryMessageDefinition::DialogVoiceId)
        .Field("vocalization_id", &StoryMessageDefinition::VocalizationId);
}

void DialogVoiceDefinition::Describe(Fields<DialogVoiceDefinition>& fields) {
    // With a dialog_speed of 5, a character takes 0.05 seconds and a line of 40 characters 2
    // seconds.
    fields.Base<StaticDataDefinition>()
        .Field("bank", &DialogVoiceDefinition::Bank)
        .Field("speech_category", &DialogVoiceDefinition::SpeechCategory)
        .Field("phoneme_pitch", &DialogVoiceDefinition::PhonemePitch)
        .Field("dialog_speed", &DialogVoiceDefinition::DialogSpeed);
}

void DialogPoolItem::Describe(Fields<DialogPoolItem>& fields) {
    fields.Field("dialog", &DialogPoolItem::Dialog);
}

} // namespace vallowyn
