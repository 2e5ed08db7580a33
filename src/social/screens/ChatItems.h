#pragma once

#include <memory>
#include <string>

#include "contracts/backend/ActivityLogItemModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// Asks the chat's list for one more item: an entry of the feed, with who wrote it and when.
struct CreateChatItemEvent {
    std::shared_ptr<const ActivityLogItemModel> logItem;
    std::string PlayerName;
    bool SpeakerIsPlayer = false;
    std::string TimeSent;
};

// Who wrote an entry of the chat, and when.
struct ChatSpeakerData {
    bool SpeakerIsPlayer = false;
    std::string MessageSpeaker;
    std::string TimeSinceSent;
};

// A line that a member wrote.
struct ChatMessageData {
    ChatSpeakerData Speaker;
    std::string MessageContents;
};

// An emote that a member sent.
struct ChatEmoteData {
    ChatSpeakerData Speaker;
    std::string EmotePath;
};

// A line of the chat that nobody wrote, such as a member joining.
struct ChatStatusData {
    std::string MessageContents;
    std::string TimeSinceSent;
};

// What every entry that a member sent shows of its sender: the name, the time, and the colour that sets the player's
// own entries apart.
class ChatSpeakerEntryViewModel : public ViewModelBase {
public:
    static void Describe(Fields<ChatSpeakerEntryViewModel>& fields);

    BoolProperty SpeakerIsPlayer;
    BoolProperty DisplayView;
    StringProperty MessageSpeaker;
    StringProperty TimeSinceSent;
    StringProperty ChatMessageColourHex;

protected:
    // Shows the sender and then the entry itself, once the entry's own fields are set.
    void ShowSpeaker(const ChatSpeakerData& speaker);
};

// A line that a member wrote. The line and the name are the player's own words: the template shows them as plain text.
class ChatMessageViewModel final : public WithState<ChatSpeakerEntryViewModel, ChatMessageData> {
public:
    using Data = ChatMessageData;
    static void Describe(Fields<ChatMessageViewModel>& fields);

    StringProperty MessageContents;

private:
    void Refresh() override;
};

// An emote that a member sent.
class ChatEmoteViewModel final : public WithState<ChatSpeakerEntryViewModel, ChatEmoteData> {
public:
    using Data = ChatEmoteData;
    static void Describe(Fields<ChatEmoteViewModel>& fields);

    StringProperty EmoteIconPath;

private:
    void Refresh() override;
};

// A line about the group itself: somebody joined, left or was removed. It holds a member's name, so it is plain text.
class ChatStatusViewModel final : public ViewModelWith<ChatStatusData> {
public:
    using Data = ChatStatusData;
    static void Describe(Fields<ChatStatusViewModel>& fields);

    BoolProperty DisplayView;
    StringProperty MessageContents;
    StringProperty TimeSinceSent;

private:
    void Refresh() override;
};

// "Time Sent: " before the chat's date text.
std::string TimeSentLine(const std::string& timeSent);

} // namespace vallowyn
