/*
 * Drives the main view of the community scene: name, member count, the player's role, the social
 * currency and the buttons that lead to the other forms. Subscriptions to the group and the
 * currency balance keep the displayed values current, while the right to trade is read once at the
 * start. Most commands just open a form; those for the group's details and for starting a
 * community also pass on data from the current group.
 */
#include "social/screens/SocialLayerViewModel.h"

#include <fmt/format.h>

#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/progression/Feature.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/social/IGroupService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/format/NumberFormatter.h"
#include "social/screens/SocialGroupDetailViewModel.h"
#include "social/screens/SocialGroupMemberListItemViewModel.h"
#include "social/screens/StartSocialCommunityViewModel.h"

namespace vallowyn {

SocialLayerViewModel::SocialLayerViewModel() = default;

void SocialLayerViewModel::Describe(Fields<SocialLayerViewModel>& fields) {
    using Self = SocialLayerViewModel;
    fields.Base<ViewModelBase>()
        .Property("CommunityName", &Self::CommunityName)
        .Property("HasCommunity", &Self::HasCommunity)
        .Property("MemberCount", &Self::MemberCount)
        .Property("PlayerRoleLabel", &Self::PlayerRoleLabel)
        .Property("CanTrade", &Self::CanTrade)
        .Property("SocialCurrency", &Self::SocialCurrency)
        .Property("SocialCurrencyIcon", &Self::SocialCurrencyIcon)
        .Command("OpenChat", &Self::OpenChat)
        .Command("OpenTrades", &Self::OpenTrades)
        .Command("OpenGroupDetails", &Self::OpenGroupDetails)
        .Command("OpenWeeklyDetails", &Self::OpenWeeklyDetails)
        .Command("OpenInviteFriends", &Self::OpenInviteFriends)
        .Command("OpenCommunitySettings", &Self::OpenCommunitySettings)
        .Command("StartCommunity", &Self::StartCommunity)
        .Command("ReturnToIsland", &Self::ReturnToIsland);
}

// The scene is reloaded after every join and leave, but a rename or a new member arrives while it is shown.
void SocialLayerViewModel::Initialize(const UserReadGuard&) {
    // The group is dereferenced unchecked, so a model must exist before this view is set up, even
    // for a player without a community.
    const GroupModel& group = *_groups.GetGroup();
    group.Name.Subscribe(*this, [this](const std::string& name) {
        CommunityName.Set(name);
        // An empty name is what marks a player without a community; the flag follows the name, so
        // it turns on as soon as a name arrives.
        HasCommunity.Set(!name.empty());
    });
    group.Members.Subscribe(*this, [this](const GroupMembers& members) { ShowMembers(members); });
    CanTrade.Set(_permissions.HasPermission(Feature::SocialTrade));
    ShowRibbons();
}

void SocialLayerViewModel::ShowRibbons() {
    const auto ribbons = _currencies.GetCurrency(CurrencyType::R_SocialCurrency);
    // Without this currency nothing is subscribed, and both the amount and the icon stay as they
    // were.
    if (!ribbons) return;
    // The definition is checked separately, so the balance is still shown when there is no icon to
    // take.
    if (ribbons->Definition) SocialCurrencyIcon.Set(ribbons->Definition->Icon);
    ribbons->Balance.Subscribe(
        *this, [this](double balance) { SocialCurrency.Set(NumberFormatter::FormatNumberString(balance)); });
}

// Follows each change of the members, so the role label changes along with the count when the
// local player is promoted. The count reads "12/50", or "12" when the limit is not available.
void SocialLayerViewModel::ShowMembers(const GroupMembers& members) {
    const auto maxSize = _groups.GetMaxGroupSize();
    MemberCount.Set(maxSize.HasError() ? std::to_string(members.size())
                                       : fmt::format("{}/{}", members.size(), maxSize.Response));
    // The local player may be missing from the members, in which case the label is empty instead
    // of naming a role.
    const auto local = members.ValueOr(_players.GetPlayer()->UserId);
    PlayerRoleLabel.Set(local ? SocialGroupMemberListItemViewModel::RoleLabel(local->Role) : "");
}

void SocialLayerViewModel::OpenChat() {
    _forms.Open(FormType::SocialChatForm);
}

void SocialLayerViewModel::OpenTrades() {
    // Asks for the permission afresh instead of relying on CanTrade, which is set only once.
    if (!_permissions.HasPermission(Feature::SocialTrade)) return;
    _forms.Open(FormType::SocialTradeRequestForm);
}

// The detail form reads everything from the model it is given, which must be the current group's.
void SocialLayerViewModel::OpenGroupDetails() {
    // The pointer itself is passed on: the detail form compares it with the service's current
    // group and would turn away a copy with the same contents.
    _forms.Open(FormType::SocialGroupDetailForm, SocialGroupDetailState{.Group = _groups.GetGroup()});
}

void SocialLayerViewModel::OpenWeeklyDetails() {
    _forms.Open(FormType::WeeklyContentDetailsForm);
}

void SocialLayerViewModel::OpenInviteFriends() {
    _forms.Open(FormType::SocialInviteFriendsForm);
}

void SocialLayerViewModel::OpenCommunitySettings() {
    _forms.Open(FormType::DevelopmentCommunitySettings);
}

void SocialLayerViewModel::StartCommunity() {
    // The name and id are read at the moment of the press, so the form starts from the current
    // values, including a rename that came in while this view was open.
    const auto& group = _groups.GetGroup();
    _forms.Open(FormType::StartSocialCommunityForm,
                StartSocialCommunityState{.OriginalGroupName = group->Name.Value(), .GroupId = group->Id.Value()});
}

void SocialLayerViewModel::ReturnToIsland() {
    // The forms are closed before the change of scene is requested.
    _forms.CloseAll();
    _sceneFlow.TransitTo(GameScene::IdleLayer);
}

} // namespace vallowyn
