#include "social/screens/ChatItems.h"

namespace vallowyn {
namespace {

// The player's own lines stand out from the others'.
std::string SpeakerColourHex(bool speakerIsPlayer) {
    return speakerIsPlayer ? "#00FFFF" : "#FFFFFF";
}

} // namespace

std::string TimeSentLine(const std::string& timeSent) {
    return "Time Sent: " + timeSent;
}

void ChatMessageViewModel::Describe(Fields<ChatMessageViewModel>& fields) {
    using Self = ChatMessageViewModel;
    fields.Base<ViewModelBase>()
        .Property("SpeakerIsPlayer", &Self::SpeakerIsPlayer)
        .Property("DisplayView", &Self::DisplayView)
        .Property("MessageContents", &Self::MessageContents)
        .Property("MessageSpeaker", &Self::MessageSpeaker)
        .Property("TimeSinceSent", &Self::TimeSinceSent)
        .Property("ChatMessageColourHex", &Self::ChatMessageColourHex);
}

void ChatMessageViewModel::Refresh() {
    const Data& state = CurrentState();
    SpeakerIsPlayer.Set(state.SpeakerIsPlayer);
    MessageContents.Set(state.MessageContents);
    MessageSpeaker.Set(state.MessageSpeaker);
    TimeSinceSent.Set(TimeSentLine(state.TimeSinceSent));
    ChatMessageColourHex.Set(SpeakerColourHex(state.SpeakerIsPlayer));
    DisplayView.Set(true);
}

void ChatEmoteViewModel::Describe(Fields<ChatEmoteViewModel>& fields) {
    using Self = ChatEmoteViewModel;
    fields.Base<ViewModelBase>()
        .Property("SpeakerIsPlayer", &Self::SpeakerIsPlayer)
        .Property("DisplayView", &Self::DisplayView)
        .Property("EmoteIconPath", &Self::EmoteIconPath)
        .Property("MessageSpeaker", &Self::MessageSpeaker)
        .Property("TimeSinceSent", &Self::TimeSinceSent)
        .Property("ChatMessageColourHex", &Self::ChatMessageColourHex);
}

void ChatEmoteViewModel::Refresh() {
    const Data& state = CurrentState();
    SpeakerIsPlayer.Set(state.SpeakerIsPlayer);
    EmoteIconPath.Set(state.EmotePath);
    MessageSpeaker.Set(state.MessageSpeaker);
    TimeSinceSent.Set(TimeSentLine(state.TimeSinceSent));
    ChatMessageColourHex.Set(SpeakerColourHex(state.SpeakerIsPlayer));
    DisplayView.Set(true);
}

void ChatStatusViewModel::Describe(Fields<ChatStatusViewModel>& fields) {
    using Self = ChatStatusViewModel;
    fields.Base<ViewModelBase>()
        .Property("DisplayView", &Self::DisplayView)
        .Property("MessageContents", &Self::MessageContents)
        .Property("TimeSinceSent", &Self::TimeSinceSent);
}

void ChatStatusViewModel::Refresh() {
    const Data& state = CurrentState();
    MessageContents.Set(state.MessageContents);
    TimeSinceSent.Set(TimeSentLine(state.TimeSinceSent));
    DisplayView.Set(true);
}

} // namespace vallowyn
