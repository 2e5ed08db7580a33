#pragma once

#include <string>

#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// One line that a character speaks.
struct StoryMessageDefinition : StaticDataDefinition {
    std::string MessageId;
    bool Disabled = false;
    bool IsLastMessage = false; // ends the conversation that runs through it
    std::string LeftAvatar;
    std::string RightAvatar;
    std::string SpeakerName;
    std::string Content; // a localization key
    std::string DialogVoiceId;
    std::string VocalizationId; // the audio event that is spoken with it

    static void Describe(Fields<StoryMessageDefinition>& fields);
};

// Lines of dialog in the order in which they are spoken.
struct StoryChainDefinition : ItemizedStaticDataDefinition<StoryMessageDefinition> {
    // Numbers the messages.
    void SetItems(ItemList items) override;
};

// How a speaker sounds.
struct DialogVoiceDefinition : StaticDataDefinition {
    // Stands in for a voice that does not exist.
    static constexpr const char* FallbackId = "DV_DefaultFallback";

    std::string Bank;
    std::string SpeechCategory;
    int PhonemePitch = 0;
    int DialogSpeed = 0; // hundredths of a second for each character

    static void Describe(Fields<DialogVoiceDefinition>& fields);
};

// One thing that an animal may say.
struct DialogPoolItem : StaticDataItem {
    std::string Dialog; // a localization key

    static void Describe(Fields<DialogPoolItem>& fields);
};

// The lines of one animal, beginning with its introduction.
struct DialogPoolDefinition : ItemizedStaticDataDefinition<DialogPoolItem> {};

} // namespace vallowyn
