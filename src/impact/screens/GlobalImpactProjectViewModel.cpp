/*
 * Fills the view models of the project carousel: a card, a page dot and the details form. A card
 * copies one data record into its bound properties and passes clicks back through the callbacks in
 * that record, so it calls no platform service itself. The details form gets the same record as
 * its state, shows what the record holds at once, and adds the long description, partner, logo and
 * pictures as the replies arrive. After a claim, card and form both replace the progress text and
 * withdraw the claim button without waiting for the outcome.
 */
#include "impact/screens/GlobalImpactProjectViewModel.h"

#include "base/math/Rounding.h"
#include "base/text/Format.h"
#include "contracts/impact/ITovrelService.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr const char* Placeholder = "--";

// Shared by the card and the details form: while the reward can be claimed, the completion text
// takes the place of the project's own description.
std::string DescriptionOf(const ILocalizationService& localization, const GlobalImpactProjectViewModel::Data& data) {
    return data.IsClaimable ? localization.Get("LOC_GI_PROJECT_IS_COMPLETE") : data.ProjectDescription;
}

// ShowRewards silently leaves out a reward whose type is not listed here, so a new type needs an
// entry before it gets a tile.
bool IsShownAsTile(RewardType type) {
    return type == RewardType::Resource || type == RewardType::MergeObject || type == RewardType::AnimalCard ||
           type == RewardType::RewardBox || type == RewardType::PlayerXP;
}

} // namespace

void GlobalImpactProjectViewModel::Describe(Fields<GlobalImpactProjectViewModel>& fields) {
    using Self = GlobalImpactProjectViewModel;
    fields.Base<ViewModelBase>()
        .Property("IsReadyToShow", &Self::IsReadyToShow)
        .Property("ProjectTitle", &Self::ProjectTitle)
        .Property("ProjectDescription", &Self::ProjectDescription)
        .Property("FlagImagePath", &Self::FlagImagePath)
        .Property("BackgroundImage", &Self::BackgroundImage)
        .Property("ProjectProgress", &Self::ProjectProgress)
        .Property("ProjectProgressMin", &Self::ProjectProgressMin)
        .Property("ProjectProgressMax", &Self::ProjectProgressMax)
        .Property("ProjectProgressText", &Self::ProjectProgressText)
        .Property("ProjectClaimTimeRemaining", &Self::ProjectClaimTimeRemaining)
        .Property("ProjectIsClaimable", &Self::ProjectIsClaimable)
        .Property("ClaimTimeRemains", &Self::ClaimTimeRemains)
        .Command("OnProjectSelected", &Self::OnProjectSelected)
        .Command("OnProjectCompletedClicked", &Self::OnProjectCompletedClicked);
}

void GlobalImpactProjectViewModel::Register(ServiceContainer& services) {
    _localization = services.Resolve<ILocalizationService>();
}

// The share is worked out in single precision, as the platform's own figures are.
int GlobalImpactProjectViewModel::PercentPlanted(int contributed, int total) {
    // The casts come before the division, since whole numbers would give 0 for an unfinished
    // project. 1 of 8 is 12.5 and becomes 12, while 3 of 8 is 37.5 and becomes 38.
    const float percent = static_cast<float>(contributed) / static_cast<float>(total) * 100.f;
    return static_cast<int>(RoundHalfEven(percent));
}

void GlobalImpactProjectViewModel::Set(const std::optional<Data>& data) {
    // Stored even when empty, so that clicks on a hidden card find no record and do nothing. The
    // other properties keep their last values.
    _data = data;
    if (!data) return IsReadyToShow.Set(false);

    ProjectTitle.Set(data->ProjectTitle);
    ProjectDescription.Set(DescriptionOf(*_localization, *data));
    FlagImagePath.Set(data->FlagImagePath);
    BackgroundImage.Set(data->BackgroundImage);
    ProjectProgressText.Set(
        _localization->Get("LOC_GI_PROJECT_PROGRESS", PercentPlanted(data->Contributed, data->Total)));
    ProjectIsClaimable.Set(data->IsClaimable);
    // The countdown has its own flag because a reward may be claimable with no time left to count:
    // claimable with 0 remaining shows the claim but not the countdown.
    ClaimTimeRemains.Set(data->IsClaimable && data->TimeRemainingToClaim > 0);
    ProjectClaimTimeRemaining.Set(
        _localization->Get(TimeHelper::GetTimeRemainingStringHoursToDays(data->TimeRemainingToClaim, true)));
    // The bar works on raw tree counts, not on the percentage: 30 of 120 gives a range of 0 to 120
    // and a value of 30, beside a text that says 25.
    ProjectProgressMin.Set(0);
    ProjectProgressMax.Set(static_cast<float>(data->Total));
    ProjectProgress.Set(static_cast<float>(data->Contributed));
    // Set last, so the card is not announced as ready while it still holds the figures of an
    // earlier record.
    IsReadyToShow.Set(true);
}

void GlobalImpactProjectViewModel::OnProjectSelected() {
    if (_data && _data->ProjectSelectedCallback) _data->ProjectSelectedCallback(*_data);
}

// The button goes at once: the rebuilt card shows what the platform made of the claim.
void GlobalImpactProjectViewModel::OnProjectCompletedClicked() {
    if (!_data || !_data->ProjectCompletedCallback) return;
    // The index is needed beside the inventory id, because the stages of one inventory share that
    // id.
    _data->ProjectCompletedCallback(_data->CustomerInventoryId, _data->AllocationIndex);
    ProjectProgressText.Set(Placeholder);
    ProjectIsClaimable.Set(false);
    ProjectClaimTimeRemaining.Set("NA");
}

void GlobalImpactPaginationItemViewModel::Describe(Fields<GlobalImpactPaginationItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("IsSelected", &GlobalImpactPaginationItemViewModel::IsSelected)
        .Command("OnClicked", &GlobalImpactPaginationItemViewModel::OnClicked);
}

void GlobalImpactPaginationItemViewModel::OnClicked() {
    if (_data.ClickHandler) _data.ClickHandler(_data.Index);
}

void ProjectDetailsViewModel::Describe(Fields<ProjectDetailsViewModel>& fields) {
    using Self = ProjectDetailsViewModel;
    fields.Base<UiViewModel>()
        .Property("IsReadyToShow", &Self::IsReadyToShow)
        .Property("ProjectExpiresText", &Self::ProjectExpiresText)
        .Property("ProjectProgress", &Self::ProjectProgress)
        .Property("ProjectProgressMin", &Self::ProjectProgressMin)
        .Property("ProjectProgressMax", &Self::ProjectProgressMax)
        .Property("ProjectProgressText", &Self::ProjectProgressText)
        .Property("ProjectTitle", &Self::ProjectTitle)
        .Property("ProjectDescription", &Self::ProjectDescription)
        .Property("ProjectLongDescription", &Self::ProjectLongDescription)
        .Property("BackgroundImage", &Self::BackgroundImage)
        .Property("ProjectIsClaimable", &Self::ProjectIsClaimable)
        .Property("ProjectPartnerName", &Self::ProjectPartnerName)
        .Property("Logo", &Self::Logo)
        .Property("HasPartner", &Self::HasPartner)
        .Property("CurrentImage", &Self::CurrentImage)
        .Property("Rewards", &Self::Rewards)
        .Command("OnProjectCompletedClicked", &Self::OnProjectCompletedClicked)
        .Command("GoToNextPage", &Self::GoToNextPage)
        .Command("GoToPreviousPage", &Self::GoToPreviousPage);
}

void ProjectDetailsViewModel::Register(ServiceContainer& services) {
    _localization = services.Resolve<ILocalizationService>();
    _tovrel = services.Resolve<ITovrelService>();
}

// The form is made anew for each card, so it reads its state once.
void ProjectDetailsViewModel::Initialize(const UserReadGuard&) {
    if (const auto& source = CurrentState().ProjectSource) Load(*source).Detach();
}

// The record is taken by value: the task is detached and goes on reading it after each wait, so it
// needs a copy of its own.
Task<> ProjectDetailsViewModel::Load(GlobalImpactProjectViewModel::Data source) {
    ProjectExpiresText.Set(_localization->Get(
        "LOC_GI_PROJECT_EXPIRES", TimeHelper::GetTimeRemainingStringHoursToDays(source.TimeRemainingToClaim, true)));
    ProjectTitle.Set(source.ProjectTitle);
    ProjectDescription.Set(DescriptionOf(*_localization, source));
    BackgroundImage.Set(source.BackgroundImage);
    ProjectProgressText.Set(Format("{0}/{1}", source.Contributed, source.Total));
    ProjectProgressMin.Set(0);
    ProjectProgressMax.Set(static_cast<float>(source.Total));
    ProjectProgress.Set(static_cast<float>(source.Contributed));
    ProjectIsClaimable.Set(source.IsClaimable);
    _rewardString = source.ProjectRewards;
    // ShowRewards reads both the reward string and ProjectIsClaimable, so it has to come after the
    // two are set.
    ShowRewards();

    const auto project = co_await _tovrel->GetProject(source.ProjectId);
    // A failed reply ends the load quietly; what came from the card's record stays on show.
    if (project.HasError() || !project.Response) co_return;
    ProjectLongDescription.Set(project.Response->Description.ToString());

    const auto partner = co_await _tovrel->GetPartner(project.Response->PartnerId);
    if (partner.HasError() || !partner.Response) co_return;
    HasPartner.Set(true);
    ProjectPartnerName.Set(partner.Response->Name);
    Logo.Set(co_await partner.Response->GetLogoTexture());
    // Reached once both replies are good and the logo has arrived. The first project picture may
    // still be loading.
    IsReadyToShow.Set(true);

    // Until this is set TurnPicture returns at once, so the page buttons have no effect during the
    // earlier waits.
    _inventory = source.inventoryModel;
    _imageIndex = 0;
    CurrentImage.Set(_inventory && !_inventory->ImageUrls.empty() ? co_await _inventory->GetImageUrl(0) : nullptr);
}

void ProjectDetailsViewModel::ShowRewards() {
    std::vector<RewardItemViewModel::Data> tiles;
    for (const Reward& reward : _rewardString.ToList()) {
        if (!IsShownAsTile(reward.Type)) continue;
        RewardItemViewModel::Data tile{.Reward = reward};
        // A box also carries its contents and the claim flag as it is now. A later change of
        // ProjectIsClaimable does not rebuild the tiles.
        if (reward.Type == RewardType::RewardBox)
            tile.RewardContentsState = RewardContentsState{.Claimable = ProjectIsClaimable.Value(),
                                                           .RewardString = RewardString::FromReward(reward)};
        tiles.push_back(std::move(tile));
    }
    Rewards.Reset({});
    Rewards.Set(tiles);
}

Task<> ProjectDetailsViewModel::TurnPicture(int step) {
    if (!_inventory || _inventory->ImageUrls.empty()) co_return;
    const int count = static_cast<int>(_inventory->ImageUrls.size());
    // Adding the count keeps the sum from going negative, so the pictures wrap both ways: with 3
    // pictures, a step back from 0 gives 2 and a step on from 2 gives 0.
    _imageIndex = (_imageIndex + step + count) % count;
    CurrentImage.Set(co_await _inventory->GetImageUrl(_imageIndex));
}

void ProjectDetailsViewModel::OnProjectCompletedClicked() {
    const auto& source = CurrentState().ProjectSource;
    if (source && source->ProjectCompletedCallback)
        source->ProjectCompletedCallback(source->CustomerInventoryId, source->AllocationIndex);
    // Unlike the card, the form does this even when the record has no claim callback.
    ProjectProgressText.Set(Placeholder);
    ProjectIsClaimable.Set(false);
}

} // namespace vallowyn
