/*
 * Turns the state of a chat message, an emote or a status line into the properties that its view
 * shows. Each Refresh writes the entry's own content first and makes the entry visible last.
 * Messages and emotes share ShowSpeaker for the sender, the time and the colour, while a status
 * line has no sender and so sets its time and visibility itself.
 */
#include "social/screens/ChatItems.h"

namespace vallowyn {
namespace {

// The player's own lines stand out from the others'.
std::string SpeakerColourHex(bool speakerIsPlayer) {
    return speakerIsPlayer ? "#00FFFF" : "#FFFFFF";
}

} // namespace

// Sits outside the anonymous namespace because trade requests put the same words before their
// time.
std::string TimeSentLine(const std::string& timeSent) {
    return "Time Sent: " + timeSent;
}

void ChatSpeakerEntryViewModel::Describe(Fields<ChatSpeakerEntryViewModel>& fields) {
    using Self = ChatSpeakerEntryViewModel;
    fields.Base<ViewModelBase>()
        .Property("SpeakerIsPlayer", &Self::SpeakerIsPlayer)
        .Property("DisplayView", &Self::DisplayView)
        .Property("MessageSpeaker", &Self::MessageSpeaker)
        .Property("TimeSinceSent", &Self::TimeSinceSent)
        .Property("ChatMessageColourHex", &Self::ChatMessageColourHex);
}

void ChatSpeakerEntryViewModel::ShowSpeaker(const ChatSpeakerData& speaker) {
    SpeakerIsPlayer.Set(speaker.SpeakerIsPlayer);
    MessageSpeaker.Set(speaker.MessageSpeaker);
    TimeSinceSent.Set(TimeSentLine(speaker.TimeSinceSent));
    ChatMessageColourHex.Set(SpeakerColourHex(speaker.SpeakerIsPlayer));
    DisplayView.Set(true);
}

void ChatMessageViewModel::Describe(Fields<ChatMessageViewModel>& fields) {
    // The base brings in the sender's properties, so only the message's own is added here.
    fields.Base<ChatSpeakerEntryViewModel>().Property("MessageContents", &ChatMessageViewModel::MessageContents);
}

void ChatMessageViewModel::Refresh() {
    const Data& state = CurrentState();
    // Has to come before ShowSpeaker, which ends by making the entry visible.
    MessageContents.Set(state.MessageContents);
    ShowSpeaker(state.Speaker);
}

void ChatEmoteViewModel::Describe(Fields<ChatEmoteViewModel>& fields) {
    fields.Base<ChatSpeakerEntryViewModel>().Property("EmoteIconPath", &ChatEmoteViewModel::EmoteIconPath);
}

void ChatEmoteViewModel::Refresh() {
    const Data& state = CurrentState();
    EmoteIconPath.Set(state.EmotePath);
    ShowSpeaker(state.Speaker);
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
