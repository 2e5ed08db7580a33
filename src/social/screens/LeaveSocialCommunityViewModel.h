#pragma once

#include <functional>
#include <memory>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

struct GroupModel;

// What the question is opened with: the community, and what leaving it does.
struct LeaveSocialCommunityState {
    std::shared_ptr<GroupModel> Group;
    std::function<void()> LeaveGroupCallback;
};

// Asks whether the player really means to leave the community. The leaving itself is its opener's.
class LeaveSocialCommunityViewModel final : public UiViewModelWith<LeaveSocialCommunityState> {
public:
    using State = LeaveSocialCommunityState;

    static void Describe(Fields<LeaveSocialCommunityViewModel>& fields);

    void LeaveButtonClicked();

    StringProperty GroupName;

private:
    void Initialize(const UserReadGuard& user) override;
};

} // namespace vallowyn
