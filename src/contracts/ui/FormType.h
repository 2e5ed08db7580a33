#pragma once

#include "contracts/ui/IForms.h"

namespace vallowyn {

// The full-screen forms. Each name is also that of the form's template.
VALLOWYN_ENUM_VALUES(FormType, None, MergeLayerForm, AddPlantableForm, RemovePlantableForm, MergeObjectChainForm,
                     TaskChainItemAdditionalDetailForm, TaskLayerForm, StartSocialCommunityForm,
                     OfflineAccumulationForm, SettingsForm, AnimalCollectionForm, AnimalCardDetailsForm,
                     AnimalCardLevelUpForm, StoreForm, RewardContentsDetail, DevelopmentCommunitySettings,
                     SocialFormJoinCommunity, LeaveSocialCommunityForm, SocialGroupDetailForm, RemoveGroupMemberForm,
                     ManagePlayerRoleForm, RealTreeBoostDetailForm, TreeWalletForm, RealTreeDetailsForm,
                     RealTreeMoreDetailsForm, SocialChatForm, SocialTradeRequestForm, SocialInviteFriendsForm,
                     AdHocAdForm, StackableAdForm, AdWatchMilestoneForm, LanguageSelectionForm,
                     WeeklyContentDetailsForm, GlobalImpactForm, FeedbackForm, LTEHeadStartRewardForm, LeaderboardForm,
                     PlayerDetailForm, PlayerLevelUpForm, EditPlayerDetailForm, RewardDropTableForm,
                     CreatureCoinTopUpForm, DiamondTopUpForm, MergeSellConfirmationForm, MergeCloneConfirmationForm,
                     InterstitialMessageForm, TaskBarItemDetailForm, ProjectImpactDetailForm, MergeStorageForm,
                     VIPPassForm, ShareResultsForm, RealTaskPledgeForm, ResourceTopUpForm);

} // namespace vallowyn
