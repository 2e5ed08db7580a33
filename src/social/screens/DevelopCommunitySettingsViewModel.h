#pragma once

#include <string>

#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDialog;
class IGroupService;
class ISceneFlow;

// The settings form is opened with nothing.
struct DevelopCommunitySettingsState {};

// The community's settings: its invite link to copy or share, another community to join by its id, and the way out.
class DevelopCommunitySettingsViewModel final : public UiViewModelWith<DevelopCommunitySettingsState> {
public:
    using State = DevelopCommunitySettingsState;

    DevelopCommunitySettingsViewModel();

    static void Describe(Fields<DevelopCommunitySettingsViewModel>& fields);

    void CopyGroupId();
    void SendInviteLink();
    void JoinGroup();
    void LeaveGroup();

    StringProperty CommunityName;
    StringProperty JoinGroupId;

private:
    void Initialize(const UserReadGuard& user) override;

    Task<> Join(std::string groupId);
    Task<> Leave();
    std::string InviteLink() const;

    IGroupService& _groups = Require<IGroupService>();
    IDialog& _dialog = Require<IDialog>();
    ISceneFlow& _sceneFlow = Require<ISceneFlow>();

    std::string _groupIdToJoin;
};

} // namespace vallowyn
