#pragma once

#include <memory>
#include <string>

#include "base/async/Task.h"
#include "contracts/social/GroupModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDialog;
class IGroupService;

// What the question is opened with: the member to remove.
struct RemoveGroupMemberState {
    std::shared_ptr<vallowyn::GroupMemberModel> GroupMemberModel;
    std::string GroupMemberUserId;
};

// Asks whether a member is really to be removed from the community, and removes them.
class RemoveGroupMemberViewModel final : public UiViewModelWith<RemoveGroupMemberState> {
public:
    using State = RemoveGroupMemberState;

    RemoveGroupMemberViewModel();

    static void Describe(Fields<RemoveGroupMemberViewModel>& fields);

    void RemoveGroupMember();

    StringProperty PlayerName;

private:
    std::string MissingFromRecord() const override;
    void Initialize(const UserReadGuard& user) override;

    Task<> Remove();

    IGroupService& _groups = Require<IGroupService>();
    IDialog& _dialog = Require<IDialog>();
    bool _isRemoving = false;
};

} // namespace vallowyn
