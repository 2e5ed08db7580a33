#pragma once

#include <memory>
#include <string>

#include "contracts/social/GroupModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IGroupService;

// Why a form about one member of the community cannot be shown: it has no member, or the member has left since;
// empty when it can.
std::string MissingMember(const std::shared_ptr<GroupMemberModel>& member, const std::string& userId,
                          const IGroupService& groups);

// One member of the ranked list, and who is looking at it.
struct SocialGroupMemberListItemData {
    std::shared_ptr<GroupMemberModel> TargetGroupMemberModel;
    int RankNumber = 0; // from 1
    std::string TargetGroupMemberUserId;
    std::string PlayerUserId;
    vallowyn::PlayerRole PlayerRole = vallowyn::PlayerRole::Undefined;
    WeeklyContent ContentType = WeeklyContent::Resource;
};

// One member of the community in its ranked list, with the buttons that the local player's role may use on them.
class SocialGroupMemberListItemViewModel final : public UiViewModel {
public:
    SocialGroupMemberListItemViewModel();

    using Data = SocialGroupMemberListItemData;

    static void Describe(Fields<SocialGroupMemberListItemViewModel>& fields);

    // The counter with its unit: keys are counted as such, every other counter as a bare number.
    static std::string WeeklyCount(WeeklyContent content, int count);

    static std::string RoleLabel(PlayerRole role);

    void Set(const Data& data);

    void TogglePlayerOptionsTooltip();
    void ChangePlayerRoleButton();
    void RemoveGroupMemberButton();

    StringProperty PlayerName;
    StringProperty PlayerRoleLabel;
    StringProperty Rank;
    StringProperty WeeklyResources;
    BoolProperty IsMemberOnly;
    BoolProperty IsPlayerOptionsTooltipOpen{false};
    BoolProperty EnableChangeRoleButton;
    BoolProperty EnableRemoveButton;
    BoolProperty IsResource;

private:
    IForms& _forms = Require<IForms>();
    Data _data;
};

} // namespace vallowyn
