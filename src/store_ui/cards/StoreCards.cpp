/*
 * Fills four kinds of store card, for animals, loot boxes, merge items and resources, from the
 * record that each is given. Each Set turns away a record it cannot show, hands the rest to the
 * base card, and then writes its own title and icon, because the later steps read _data and base
 * properties such as CanAfford. The cards do not buy anything themselves: the record brings
 * callbacks for the purchase and the details, and a purchase passes the card along with what is
 * sold.
 */
#include "store_ui/cards/StoreCards.h"

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/merge/MergeDefinitions.h"
#include "core/format/NumberFormatter.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"
#include "ui/widgets/CurrencyCardLook.h"

namespace vallowyn {
namespace {

// The label reads its text through the localization, so the key is all the card holds.
constexpr std::string_view StoreCardMaxLevelKey = "LOC_STORECARD_MAXLEVEL";

// A record that sells nothing and is not marked as a display leaves the card hidden.
bool CanShow(const BaseStoreCardViewModelData& record) {
    return record.Model || record.IgnoreStoreModel;
}

} // namespace

// The strings are the names under which the fields are bound, in addition to those of the base
// card, so they must stay in step with the templates that use them.
void AnimalStoreCardViewModel::Describe(Fields<AnimalStoreCardViewModel>& fields) {
    fields.Base<BaseStoreCardViewModel<AnimalStoreCardData>>()
        .Property("AbilityTileTypeIcon", &AnimalStoreCardViewModel::AbilityTileTypeIcon)
        .Property("AbilityEffectIcon", &AnimalStoreCardViewModel::AbilityEffectIcon)
        .Property("DayNightIcon", &AnimalStoreCardViewModel::DayNightIcon)
        .Property("Level", &AnimalStoreCardViewModel::Level)
        .Property("XpProgressText", &AnimalStoreCardViewModel::XpProgressText)
        .Property("XpProgressPercentage", &AnimalStoreCardViewModel::XpProgressPercentage)
        .Property("AnimalRarityIndex", &AnimalStoreCardViewModel::AnimalRarityIndex)
        .Property("Status", &AnimalStoreCardViewModel::Status)
        .Property("RewardTextContainerColor", &AnimalStoreCardViewModel::RewardTextContainerColor)
        .Command("StoreCardDetails", &AnimalStoreCardViewModel::StoreCardDetails);
}

void AnimalStoreCardViewModel::Set(const Data& data) {
    // Tested before anything changes, so a refused record leaves the card and its subscriptions as
    // they were. The code below relies on the animal and its definition being there.
    if (!CanShow(data) || !data.RewardModel || !data.RewardModel->Definition) return;
    BaseStoreCardViewModel::Set(data);
    // A card can be given another record. Without the cancelling, the former animal would go on
    // writing its level and experience into this card.
    if (_compositeDisposable) _compositeDisposable->Cancel();
    _compositeDisposable = std::make_unique<Cancellation>(*this);

    const AnimalModel& animal = *data.RewardModel;
    CardTitle.Set(NumberFormatter::FormatNumberString(data.RewardQuantity));
    CardIconPath.Set(CardIcon(animal.Definition->CardIcon));
    DayNightIcon.Set(animal.GetDayNightIconPath());
    Level.Set(std::to_string(animal.Level.Value()));
    // An animal without a rarity leaves the index and the colour at their previous values.
    if (animal.Rarity) {
        AnimalRarityIndex.Set(animal.Rarity->Index);
        RewardTextContainerColor.Set(animal.Rarity->SecondaryColor);
    }
    // A level-up keeps the cards and moves on to the next level's requirement, so the progress follows the level too.
    animal.Level.Subscribe(*_compositeDisposable, [this](int level) {
        Level.Set(std::to_string(level));
        // The handler outlives this call, so it captures the card alone and finds the animal
        // through _data.
        ShowProgress(_data.RewardModel->XP.Value());
    });
    // Set writes neither the progress nor the status itself; both reach the card through these
    // handlers.
    animal.XP.Subscribe(*_compositeDisposable, [this](int experience) { ShowProgress(experience); });
    animal.Availability.Subscribe(*_compositeDisposable, [this](AnimalAvailability status) { Status.Set(status); });
}

// The last level's row only closes the table, so an animal there shows a full bar and says so in the player's language.
void AnimalStoreCardViewModel::ShowProgress(int experience) {
    const AnimalModel& animal = *_data.RewardModel;
    const AnimalLevelItem* row = animal.GetCurrentLevelItem();
    // The test for a requirement of 0 or less also keeps the division below from dividing by zero.
    if (!row || animal.IsAtMaxLevel() || row->XPRequired <= 0) {
        XpProgressText.Set(std::string(StoreCardMaxLevelKey));
        XpProgressPercentage.Set(1);
        return;
    }
    XpProgressText.Set(fmt::format("{}/{}", experience, row->XPRequired));
    // A fraction and not a percentage: 30 of 120 gives "30/120" and 0.25. Without the casts the
    // integer division would give 0 for any experience below the requirement.
    XpProgressPercentage.Set(static_cast<float>(experience) / static_cast<float>(row->XPRequired));
}

void AnimalStoreCardViewModel::StoreCardDetails() {
    if (_data.DetailsCallback) _data.DetailsCallback(_data.RewardModel);
}

void AnimalStoreCardViewModel::Purchase() {
    // When this is true the purchase ends here, before the callback or BuyOrConfirm is reached.
    if (ShouldOpenDiamondTopUpForm()) return;
    // Captures only the card, which must therefore still exist when buy is run.
    const auto buy = [this] {
        if (_data.PurchaseCallback)
            _data.PurchaseCallback(_data.RewardModel, _data.RewardQuantity, _data.CategoryId, _data.ItemId, *this);
    };
    BuyOrConfirm(buy);
}

void LootBoxStoreCardViewModel::Describe(Fields<LootBoxStoreCardViewModel>& fields) {
    fields.Base<BaseStoreCardViewModel<LootBoxStoreCardData>>()
        .Property("CardBackground", &LootBoxStoreCardViewModel::CardBackground)
        .Property("CardBorder", &LootBoxStoreCardViewModel::CardBorder)
        .Property("RewardTextContainerColour", &LootBoxStoreCardViewModel::RewardTextContainerColour)
        .Command("StoreCardDetails", &LootBoxStoreCardViewModel::StoreCardDetails);
}

void LootBoxStoreCardViewModel::Register(ServiceContainer& services) {
    // The base card fetches services of its own, among them the _storeService that SetIconAndName
    // uses, so its registration must not be left out.
    BaseStoreCardViewModel::Register(services);
    _localizationService = &services.Require<ILocalizationService>();
}

void LootBoxStoreCardViewModel::Set(const Data& data) {
    if (!CanShow(data) || !data.RewardBoxModel.Definition) return;
    // Comes before SetIconAndName, which reads the box from _data and chooses the icon by
    // CanAfford.
    BaseStoreCardViewModel::Set(data);
    SetIconAndName();
    RefreshAvailability();
}

// The box shows open when the player can pay for it. This follows CanAfford only here, not as the balance moves.
void LootBoxStoreCardViewModel::SetIconAndName() {
    const RewardBoxDefinition& box = *_data.RewardBoxModel.Definition;
    const RewardBoxThemeDefinition& theme = *box.Theme;
    CardIconPath.Set(CanAfford.Value() ? theme.OpenIconReward : theme.ClosedIconReward);
    CardTitle.Set(_localizationService->Get(box.Name));
    CardBackground.Set(theme.CardBackground);
    CardBorder.Set(theme.CardBorder);
    RewardTextContainerColour.Set(theme.CardTextContainerColour);
    // A theme of the store item comes last and so replaces both the open and the closed icon.
    // Without a theme id, a theme or an image in it, the box's own icon stays.
    if (_data.Model && _data.Model->Definition && !_data.Model->Definition->StoreItemThemeId.empty()) {
        const auto storeTheme = _storeService->GetStoreItemThemeDefinition(_data.Model->Definition->StoreItemThemeId);
        if (storeTheme && !storeTheme->StoreCardImageOverride.empty())
            CardIconPath.Set(storeTheme->StoreCardImageOverride);
    }
}

void LootBoxStoreCardViewModel::StoreCardDetails() {
    // The callback receives the store model itself, so a card that is only a display, without a
    // model, does nothing here.
    if (_data.DetailsCallback && _data.Model) _data.DetailsCallback(*_data.Model, *this);
}

// The card looks at itself again afterwards, whether or not anything was bought.
void LootBoxStoreCardViewModel::Purchase() {
    const auto buy = [this] {
        if (_data.PurchaseCallback && _data.Model) _data.PurchaseCallback(*_data.Model, *this);
        RefreshAvailability();
        SetIconAndName();
    };
    // A free box has no price to confirm and goes straight to the callback.
    if (IsFree.Value()) {
        buy();
    } else {
        BuyOrConfirm(buy);
    }
}

void MergeItemStoreCardViewModel::Describe(Fields<MergeItemStoreCardViewModel>& fields) {
    fields.Base<BaseStoreCardViewModel<MergeItemStoreCardData>>()
        .Property("IsNeededForTask", &MergeItemStoreCardViewModel::IsNeededForTask)
        .Command("StoreCardDetails", &MergeItemStoreCardViewModel::StoreCardDetails);
}

void MergeItemStoreCardViewModel::Set(const Data& data) {
    if (!CanShow(data) || !data.Definition) return;
    BaseStoreCardViewModel::Set(data);
    CardTitle.Set(NumberFormatter::FormatNumberString(data.Quantity));
    CardIconPath.Set(CardIcon(data.Definition->Icon));
    // Taken over once from the record; the mark does not follow the player's tasks until Set is
    // called again.
    IsNeededForTask.Set(data.NeededForTask);
}

void MergeItemStoreCardViewModel::StoreCardDetails() {
    if (_data.DetailsCallback) _data.DetailsCallback(_data.Definition);
}

void MergeItemStoreCardViewModel::Purchase() {
    const auto buy = [this] {
        if (_data.PurchaseCallback)
            _data.PurchaseCallback(_data.Definition, _data.Quantity, _data.CategoryId, _data.ItemId, *this);
    };
    BuyOrConfirm(buy);
}

void ResourceStoreCardViewModel::Describe(Fields<ResourceStoreCardViewModel>& fields) {
    fields.Base<BaseStoreCardViewModel<ResourceStoreCardData>>().Command("StoreCardDetails",
                                                                         &ResourceStoreCardViewModel::StoreCardDetails);
}

void ResourceStoreCardViewModel::Set(const Data& data) {
    if (!CanShow(data) || !data.ResourceModel || !data.ResourceModel->Definition) return;
    BaseStoreCardViewModel::Set(data);
    CardTitle.Set(NumberFormatter::FormatNumberString(data.RewardQuantity));
    CardIconPath.Set(CardIcon(data.ResourceModel->Definition->RewardBundleIcon));
    // Other currencies keep the look they had.
    const auto look =
        CurrencyCardTypeIndex(ParseEnum<CurrencyType>(data.ResourceModel->Id).value_or(CurrencyType::R_Trophy));
    // An id that is not the name of a currency is looked up as R_Trophy, so whether the look
    // changes then depends on what that currency gives.
    if (look) CardTypeIndex.Set(*look);
}

// A pack whose reward is a loot table shows the trees of that table's first row, as "1+" when the count may be more.
void ResourceStoreCardViewModel::DisplayRealTree() {
    std::optional<Reward> table;
    // The first loot table in the reward decides, and any further ones are not looked at.
    for (const Reward& reward : RewardLists::EntriesOf(_data.Model->Definition->Reward)) {
        if (reward.Type == RewardType::LootTable) {
            table = reward;
            break;
        }
    }
    if (!table) {
        BaseStoreCardViewModel::DisplayRealTree();
        return;
    }
    const auto items = _rewardService->GetLootTableItemsByLootTableId(table->Id);
    // Points into items, which must therefore stay alive until the counts have been read.
    const LootTableItem* first = items.empty() ? nullptr : &items.begin()->second;
    // Set before the return, so that an empty table switches the trees off instead of leaving an
    // earlier state. A card with a hidden button shows none either.
    HasRealTree.Set(first && !_data.HideButton);
    if (!first) return;
    // A row from 1 to 3 gives "1+", and one from 5 to 5 gives "5". The flag passed next looks at
    // the minimum alone, so "1+" still passes false.
    const std::string count = std::to_string(first->MinCount) + (first->MinCount != first->MaxCount ? "+" : "");
    ShowRealTrees(count, first->MinCount > 1);
}

void ResourceStoreCardViewModel::StoreCardDetails() {
    if (_data.DetailsCallback) _data.DetailsCallback(_data.ResourceModel);
}

void ResourceStoreCardViewModel::Purchase() {
    const auto buy = [this] {
        if (_data.PurchaseCallback)
            _data.PurchaseCallback(_data.ResourceModel, _data.RewardQuantity, _data.CategoryId, _data.ItemId, *this);
    };
    BuyOrConfirm(buy);
}

// RegisterStoreUiTags calls this for the cards. A card type that is not added here has no tag of
// its own.
void RegisterStoreCardTags(ComponentRegistry& registry) {
    registry.Add<View<AnimalStoreCardViewModel>>("AnimalStoreCardView");
    registry.Add<View<LootBoxStoreCardViewModel>>("LootBoxStoreCardView");
    registry.Add<View<MergeItemStoreCardViewModel>>("MergeItemStoreCardView");
    registry.Add<View<ResourceStoreCardViewModel>>("ResourceStoreCardView");
}

} // namespace vallowyn
