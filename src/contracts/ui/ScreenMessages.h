#pragma once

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

} // namespace vallowyn
