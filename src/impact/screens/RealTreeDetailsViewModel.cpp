#include "impact/screens/RealTreeDetailsViewModel.h"

#include "contracts/impact/ITovrelService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/config/GameConfig.h"
#include "core/services/ServiceContainer.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

void RealTreeDetailsViewModel::Describe(Fields<RealTreeDetailsViewModel>& fields) {
    using Self = RealTreeDetailsViewModel;
    fields.Base<UiViewModel>()
        .Property("TreeName", &Self::TreeName)
        .Property("Location", &Self::Location)
        .Property("StatusDescription", &Self::StatusDescription)
        .Property("DateEarned", &Self::DateEarned)
        .Property("TreeId", &Self::TreeId)
        .Property("Icon", &Self::Icon)
        .Property("Logo", &Self::Logo)
        .Property("ProjectName", &Self::ProjectName)
        .Property("PartnerName", &Self::PartnerName)
        .Property("PlantingOrganization", &Self::PlantingOrganization)
        .Property("ContributedBy", &Self::ContributedBy)
        .Property("ProtectedDateRange", &Self::ProtectedDateRange)
        .Property("TreeStatus", &Self::TreeStatus)
        .Property("DisplayProjectPartner", &Self::DisplayProjectPartner)
        .Command("OpenExtraDetail", &Self::OpenExtraDetail);
}

void RealTreeDetailsViewModel::Register(ServiceContainer& services) {
    _tovrel = services.Resolve<ITovrelService>();
    _forms = services.Resolve<IForms>();
}

// The load is this form's own: closing the form ends it, so a form closed early never tells the wallet that it has
// opened, and the wallet's cards stay tappable.
void RealTreeDetailsViewModel::Initialize(const UserReadGuard&) {
    if (_tovrel && CurrentState().TreeModel) Load(CurrentState().TreeModel).Detach();
}

// A failed read leaves the form empty, and the wallet unlocked.
Task<> RealTreeDetailsViewModel::Load(std::shared_ptr<InventoryItemModel> tree) {
    const auto fetched = co_await _tovrel->GetTreeDetail(tree->Id);
    if (fetched.HasError() || !fetched.Response) co_return;
    _item = fetched.Response;
    _detail = _item->GetDetail();
    const bool isMatched = _item->MatchedAt > 0;

    if (_detail) co_await ShowPartner(isMatched);
    ShowTree(*tree, isMatched);
    if (isMatched && _detail) Icon.Set(co_await _detail->GetImageTexture());
    co_await ShowPlantingOrganization();
    ContributedBy.Set(ToBeDecided);
    TreeStatus.Set(tree->StatusDetail.ToString());
    ProtectedDateRange.Set(ToBeDecided);
    if (const auto& opened = CurrentState().OpenCallback; opened && !_closeCallbackRan) opened();
}

// A partner that the platform cannot tell of leaves its name and logo empty.
Task<> RealTreeDetailsViewModel::ShowPartner(bool isMatched) {
    const auto partner = co_await _tovrel->GetPartner(_detail->PartnerId);
    if (partner.HasError() || !partner.Response) co_return;
    Logo.Set(isMatched ? co_await partner.Response->GetLogoTexture() : PicturePtr());
    PartnerName.Set(partner.Response->Name);
}

// What the listed tree says of itself, and what its fresh record says of the planting. A matched tree without a
// planting record has no place, picture or project to show yet.
void RealTreeDetailsViewModel::ShowTree(const InventoryItemModel& tree, bool isMatched) {
    const auto planted = [&](std::string text) { return isMatched ? std::move(text) : std::string(ToBeDecided); };
    TreeName.Set(planted(tree.CommonName.ToString()));
    Location.Set(planted(_detail ? _detail->Country : ToBeDecided));
    StatusDescription.Set(planted(tree.Status.ToString()));
    DateEarned.Set(planted(TimeHelper::FormatDateStringMonthYear(TimeHelper::MillisecondsToSeconds(tree.FulfilledAt))));
    DisplayProjectPartner.Set(isMatched);
    TreeId.Set(isMatched ? tree.Id : std::string());
    ProjectName.Set(planted(_detail ? _detail->CustomerInventoryAllocationName.ToString() : ToBeDecided));
}

Task<> RealTreeDetailsViewModel::ShowPlantingOrganization() {
    const auto customer = co_await _tovrel->GetCustomer(GameConfig::Get().GetTovrelPlatformCustomerId());
    const bool known = !customer.HasError() && customer.Response;
    PlantingOrganization.Set(known ? customer.Response->Name : std::string(ToBeDecided));
}

void RealTreeDetailsViewModel::OpenExtraDetail() {
    if (_forms)
        _forms->OpenWithPrevious(FormType::RealTreeMoreDetailsForm,
                                 RealTreeMoreDetailsState{.Item = _item, .Detail = _detail});
}

void RealTreeDetailsViewModel::IsClosing() {
    RunCloseCallback();
}

// Forms that all close at once are not asked first; the wallet hears of it all the same.
void RealTreeDetailsViewModel::OnDispose() {
    RunCloseCallback();
}

void RealTreeDetailsViewModel::RunCloseCallback() {
    if (std::exchange(_closeCallbackRan, true)) return;
    if (const auto& closed = CurrentState().CloseCallback) closed();
}

void RealTreeMoreDetailsViewModel::Describe(Fields<RealTreeMoreDetailsViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Icon", &RealTreeMoreDetailsViewModel::Icon)
        .Property("Description", &RealTreeMoreDetailsViewModel::Description);
}

void RealTreeMoreDetailsViewModel::Initialize(const UserReadGuard&) {
    Load(CurrentState()).Detach();
}

// Without a planting record there is no picture, but the description is still shown.
Task<> RealTreeMoreDetailsViewModel::Load(RealTreeMoreDetailsState state) {
    if (state.Detail) Icon.Set(co_await state.Detail->GetImageDetailTexture());
    if (state.Item) Description.Set(state.Item->Description.ToString());
}

} // namespace vallowyn
