#pragma once

#include <string>

namespace vallowyn {

// A story dialog came onto the screen or left it, so that what shares its place can make way for it.
struct StoryDialogVisibilityChanged {
    bool IsShown = false;
};

// Closes the form that lists a reward's contents.
struct CloseRewardContents {};

// Empties the community chat.
struct ClearChatLogEvent {};

// The state of the form that offers to join the community of an invitation.
struct JoinCommunityState {
    std::string CommunityId;
    std::string CommunityName;
};

// The state of the form that tells more about a task, with a link.
struct TaskChainItemAdditionalDetailState {
    std::string Title;
    std::string SubTitle;
    std::string Description;
    std::string URL;
};

} // namespace vallowyn
