#pragma once

#include <functional>
#include <string>

namespace vallowyn {

// Closes the form that lists a reward's contents.
struct CloseRewardContents {};

// Empties the community chat.
struct ClearChatLogEvent {};

// The state of the form that offers to join the community of an invitation.
struct JoinCommunityState {
    std::string CommunityId;
    std::string CommunityName;
};

// The state of the form that shows the merge chain that an object belongs to.
struct MergeObjectChainState {
    std::string MergeObjectDefinitionId;
};

// The state of the form that shows the active task of a chain. Closing the form by any way runs OnClosedCallback;
// OnCompleteTaskAction runs once the task has been claimed and what follows the claim has played.
struct TaskBarItemDetailState {
    std::string Id; // the chain's id
    std::function<void()> OnCompleteTaskAction;
    std::function<void()> OnClosedCallback;
};

// The state of the form that tells more about a task, with a link.
struct TaskChainItemAdditionalDetailState {
    std::string Title;
    std::string SubTitle;
    std::string Description;
    std::string URL;
};

} // namespace vallowyn
