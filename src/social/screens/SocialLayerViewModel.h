#pragma once

#include <memory>
#include <string>

#include "contracts/social/GroupModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IGroupService;
class IPermissionService;
class ISharedContextUtil;
class ISceneFlow;
class ISharedPlayerService;

// The community's own scene: its name, members and the player's role, the doors to its chat, trades, details and
// weekly goals, and the way home to the island.
class SocialLayerViewModel final : public ViewModelBase {
public:
    SocialLayerViewModel();

    static void Describe(Fields<SocialLayerViewModel>& fields);

    void OpenChat();
    void OpenTrades();
    void OpenGroupDetails();
    void OpenWeeklyDetails();
    void OpenInviteFriends();
    void OpenCommunitySettings();
    void StartCommunity();
    void ReturnToIsland();

    StringProperty CommunityName;
    BoolProperty HasCommunity;
    StringProperty MemberCount;
    StringProperty PlayerRoleLabel;
    // Trading is a feature of its own, granted later than the community: until then the trades door is not there.
    BoolProperty CanTrade;
    // The community's ribbons, which thank-yous for donations fly to while the scene is shown.
    StringProperty SocialCurrency;
    StringProperty SocialCurrencyIcon;

private:
    void Initialize(const UserReadGuard& user) override;

    void ShowMembers(const GroupMembers& members);
    void ShowRibbons();

    IGroupService& _groups = Require<IGroupService>();
    ISharedPlayerService& _players = Require<ISharedPlayerService>();
    IForms& _forms = Require<IForms>();
    ISceneFlow& _sceneFlow = Require<ISceneFlow>();
    const IPermissionService& _permissions = Require<IPermissionService>();
    const ISharedContextUtil& _currencies = Require<ISharedContextUtil>();
};

} // namespace vallowyn
