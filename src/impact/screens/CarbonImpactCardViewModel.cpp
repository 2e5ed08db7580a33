/*
 * Fills a card with one tree's name, country, status, date and picture, and handles a click on it.
 * Set stores the data and starts ShowTree without waiting, and a counter tells whether a picture
 * that arrives later still belongs to the card. Register has to run first for the localized text
 * and the badge to work, as both are skipped when their service is missing.
 */
#include "impact/screens/CarbonImpactCardViewModel.h"

#include "contracts/impact/ITovrelService.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/time/TimeHelper.h"
#include "engine/text/Markup.h"

namespace vallowyn {
namespace {

constexpr Logger CarbonImpactCardViewModelLog("CarbonImpactCardViewModel");
constexpr const char* ToBeDecided = "TBD";

} // namespace

void CarbonImpactCardViewModel::Describe(Fields<CarbonImpactCardViewModel>& fields) {
    using Self = CarbonImpactCardViewModel;
    fields.Base<ViewModelBase>()
        .Property("TreePlantedName", &Self::TreePlantedName)
        .Property("TreePlantedDescription", &Self::TreePlantedDescription)
        .Property("TreeStatusBar", &Self::TreeStatusBar)
        .Property("TreeIcon", &Self::TreeIcon)
        .Property("DisplayNewBadge", &Self::DisplayNewBadge)
        .Command("CardClick", &Self::CardClick);
}

void CarbonImpactCardViewModel::Register(ServiceContainer& services) {
    _tovrel = services.Resolve<ITovrelService>();
    _localization = services.Resolve<ILocalizationService>();
}

void CarbonImpactCardViewModel::Set(const Data& data) {
    _data = data;
    // Counted even when there is no tree, so that a picture still loading for the previous one is
    // dropped.
    ++_shown;
    if (data.Item) ShowTree(data.Item, _shown).Detach();
}

// A tree that the platform has not yet matched to a site has nothing to show but that it is on its way.
Task<> CarbonImpactCardViewModel::ShowTree(std::shared_ptr<InventoryItemModel> item, int shown) {
    const bool isReady = item->MatchedAt > 0;
    if (!isReady) {
        TreePlantedName.Set(_localization ? _localization->Get("LOC_REWARD_TREE_PROCESSING") : "");
        TreeIcon.Set(nullptr);
        TreePlantedDescription.Set(ToBeDecided);
        TreeStatusBar.Set(ToBeDecided);
        DisplayNewBadge.Set(false);
        co_return;
    }
    std::string location;
    // A missing detail costs only the country line, and the rest of the card is still filled. The
    // size tag is added outside EscapeMarkup, or it would be shown as text.
    if (const auto& detail = item->GetDetail()) {
        location = "\n<size=32>" + EscapeMarkup(detail->Country) + "</size>";
    } else {
        CarbonImpactCardViewModelLog.Info("Error getting tree detail. The tree {0} has no detail yet.", item->Id);
    }
    // The platform's texts are shown as they are written, never read as markup.
    TreePlantedName.Set(EscapeMarkup(item->CommonName.ToString()) + location);
    TreePlantedDescription.Set(item->StatusDetail.ToString());
    // MatchedAt is in milliseconds and the formatter takes seconds.
    TreeStatusBar.Set(TimeHelper::FormatDateStringMonthYear(TimeHelper::MillisecondsToSeconds(item->MatchedAt)));
    DisplayNewBadge.Set(_tovrel && _tovrel->TreeNeedsAcknowledgement(item->Id));
    // The texts are set before this wait, so they do not depend on the picture.
    PicturePtr picture = co_await item->GetLocationTexture();
    // If the card went from tree 1 to tree 2 during the wait, shown is 1 and _shown is 2, and the
    // late picture is discarded.
    if (shown == _shown) TreeIcon.Set(std::move(picture));
}

void CarbonImpactCardViewModel::CardClick() {
    if (!_data || !_data->Item) return;
    // Works on a copy, because the action may call Set on this card and replace _data before the
    // lines below use it.
    const Data data = *_data;
    if (data.CardClickAction) data.CardClickAction(data);
    if (!_tovrel) return;
    _tovrel->UpdateLastUpdateAcknowledged(data.Item->Id);
    // Asks the service again instead of assuming false, so the badge shows what the service holds
    // after the update.
    DisplayNewBadge.Set(_tovrel->TreeNeedsAcknowledgement(data.Item->Id));
}

} // namespace vallowyn
