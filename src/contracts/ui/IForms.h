#pragma once

#include <any>

#include "base/reflect/Enum.h"

namespace vallowyn {

// The full-screen forms. Each name is also that of the form's template.
VALLOWYN_ENUM(FormType, None, MergeLayerForm, AddPlantableForm, RemovePlantableForm, MergeObjectChainForm,
              TaskChainItemAdditionalDetailForm, TaskLayerForm, StartSocialCommunityForm, OfflineAccumulationForm,
              SettingsForm, AnimalCollectionForm, AnimalCardDetailsForm, AnimalCardLevelUpForm, StoreForm,
              RewardContentsDetail, DevelopmentCommunitySettings, SocialFormJoinCommunity, LeaveSocialCommunityForm,
              SocialGroupDetailForm, RemoveGroupMemberForm, ManagePlayerRoleForm, RealTreeBoostDetailForm,
              TreeWalletForm, RealTreeDetailsForm, RealTreeMoreDetailsForm, SocialChatForm, SocialTradeRequestForm,
              SocialInviteFriendsForm, AdHocAdForm, StackableAdForm, AdWatchMilestoneForm, LanguageSelectionForm,
              WeeklyContentDetailsForm, GlobalImpactForm, FeedbackForm, LTEHeadStartRewardForm, LeaderboardForm,
              PlayerDetailForm, PlayerLevelUpForm, EditPlayerDetailForm, RewardDropTableForm, CreatureCoinTopUpForm,
              DiamondTopUpForm, MergeSellConfirmationForm, MergeCloneConfirmationForm, InterstitialMessageForm,
              TaskBarItemDetailForm, ProjectImpactDetailForm, MergeStorageForm, VIPPassForm, ShareResultsForm,
              RealTaskPledgeForm, ResourceTopUpForm);

// The stack of open forms. A form's state is a record, held by value, of the type that its view model expects.
class IForms {
public:
    virtual ~IForms() = default;

    // Opening a form that is already on the stack does nothing.
    virtual void Open(FormType formType, std::any state = {}) = 0;

    // Leaves the form beneath it in view.
    virtual void OpenWithPrevious(FormType formType, std::any state = {}) = 0;

    virtual void GoBackToForm(FormType formType) = 0;
    virtual void CloseAll() = 0;

    // Also destroys the forms that are only hidden.
    virtual void InvalidateAll() = 0;

    virtual bool IsFormOpen(FormType formType) const = 0;
    virtual bool IsAnyFormOpen(FormType excludeFormType = FormType::None) const = 0;
};

} // namespace vallowyn
