/*
 * Fills the page that shows what a reward box can hold and what claiming it costs, and handles its
 * buttons. Everything comes from one state, handed over when the page opens and replaced by a
 * refresh message. A refresh settles the cost and the buttons first, then looks up the box for its
 * texts, theme and reward rows, so an unknown box still leaves the buttons set. The claim cost
 * also decides whether a press claims or leads to the top-up, and whether tree points show a pass
 * multiplier.
 */
#include "store_ui/contents/RewardContentsViewModel.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {
namespace {

constexpr Logger RewardContentsViewModelLog("RewardContentsViewModel");
constexpr Logger EmojiLog("RewardAnimalEmojiViewModel");

// Resource ids are spelled like the enum's names, so a plain text comparison is enough and an
// unknown id gives false.
bool IsTreePointResource(const std::string& resourceId) {
    return resourceId == EnumName(CurrencyType::R_TovrelPoints);
}

} // namespace

void VariableRewardViewModel::Describe(Fields<VariableRewardViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Icon", &VariableRewardViewModel::Icon)
        .Property("Quantity", &VariableRewardViewModel::Quantity)
        .Property("QuantityFontColor", &VariableRewardViewModel::QuantityFontColor)
        .Property("Type", &VariableRewardViewModel::Type)
        .Property("VipMultiplierValue", &VariableRewardViewModel::VipMultiplierValue)
        .Property("HasVipMultiplier", &VariableRewardViewModel::HasVipMultiplier);
}

void VariableRewardViewModel::Set(const Data& data) {
    const RewardBoxItem& item = data.RewardBoxItem;
    // A hidden content icon, when given, replaces the item's own, so that the row shows a kind of
    // reward and not the exact item.
    Icon.Set(data.HiddenContentIcon.empty() ? item.Icon : data.HiddenContentIcon);
    // Equal bounds show as one number: 5 and 5 give "5", while 5 and 10 give "5-10".
    Quantity.Set(item.Min == item.Max ? std::to_string(item.Min) : fmt::format("{}-{}", item.Min, item.Max));
    Type.Set(item.Name);
    QuantityFontColor.Set(data.QuantityFontColor);
    // Zero or below, such as the -1 used for "no multiplier", turns the flag off. The value's text
    // is set all the same, so the view has to go by the flag.
    HasVipMultiplier.Set(data.VipMultiplier > 0);
    VipMultiplierValue.Set(ShortestText(data.VipMultiplier));
}

void RewardAnimalEmojiViewModel::Describe(Fields<RewardAnimalEmojiViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("AnimalId", &RewardAnimalEmojiViewModel::AnimalId)
        .Property("AnimalEmojiPath", &RewardAnimalEmojiViewModel::AnimalEmojiPath)
        .Property("HasEmoji", &RewardAnimalEmojiViewModel::HasEmoji);
}

void RewardAnimalEmojiViewModel::Register(ServiceContainer& services) {
    _addressableContentResolver = services.Resolve<IAddressableContentResolver>();
}

void RewardAnimalEmojiViewModel::Set(const Data& data) {
    // Store the data first: UpdateEmoji and its later callbacks read the ids from it.
    _data = data;
    AnimalId.Set(data.AnimalId);
    UpdateEmoji();
}

// An animal's faces are stored under its name, the id without its "A_".
void RewardAnimalEmojiViewModel::UpdateEmoji() {
    // Start without a face, so that one from an earlier Set does not stay up while the new one
    // loads or after an early return.
    HasEmoji.Set(false);
    const std::string& id = _data.AnimalId;
    if (id.empty()) {
        EmojiLog.Warn("The reward " + _data.RewardId +
                      " has a missing or no animal associated with it. No emoji will be shown.");
        return;
    }
    if (!id.starts_with("A_")) {
        EmojiLog.Warn("The task " + _data.RewardId +
                      " has an animal associated with it that appears to be malformed: " + id +
                      ". No emoji will be shown.");
        return;
    }
    // For example, "A_Fox" gives "Fox/Emoji/neutral.png".
    _emojiPath = id.substr(2) + "/Emoji/neutral.png";
    if (!_addressableContentResolver) return;
    // The callbacks keep their own copy, so a later Set that changes the member does not change
    // the path they publish or log.
    const std::string path = _emojiPath;
    // The loaded picture is not used here. Its arrival shows that the asset can be had, and only
    // then is the path given to the view.
    _addressableContentResolver->GetAssetReferenceByKey<PicturePtr>(
        path, Guard([this, path](const PicturePtr&) {
            HasEmoji.Set(true);
            AnimalEmojiPath.Set(path);
        }),
        Guard([this, path] {
            EmojiLog.Warn("Failed to download asset for reward " + _data.RewardId + " with path: " + path +
                          ". No emoji will be shown.");
            HasEmoji.Set(false);
        }));
}

void GuaranteedCardViewModel::Describe(Fields<GuaranteedCardViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("RarityIndex", &GuaranteedCardViewModel::RarityIndex)
        .Property("MinCount", &GuaranteedCardViewModel::MinCount);
}

void GuaranteedCardViewModel::Set(const Data& data) {
    RarityIndex.Set(data.RarityIndex);
    MinCount.Set(std::to_string(data.MinCount));
}

void RewardContentsViewModel::Describe(Fields<RewardContentsViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Name", &RewardContentsViewModel::Name)
        .Property("PlayerLevelText", &RewardContentsViewModel::PlayerLevelText)
        .Property("Description", &RewardContentsViewModel::Description)
        .Property("PotentialRewards", &RewardContentsViewModel::PotentialRewards)
        .Property("RewardAnimals", &RewardContentsViewModel::RewardAnimals)
        .Property("RequiredMergeObjectsList", &RewardContentsViewModel::RequiredMergeObjectsList)
        .Property("IsTaskContext", &RewardContentsViewModel::IsTaskContext)
        .Property("Claimable", &RewardContentsViewModel::Claimable)
        .Property("DisplayRatesButton", &RewardContentsViewModel::DisplayRatesButton)
        .Property("HasAnimalEmoji", &RewardContentsViewModel::HasAnimalEmoji)
        .Property("ModalReady", &RewardContentsViewModel::ModalReady)
        .Property("IsStoreContext", &RewardContentsViewModel::IsStoreContext)
        .Property("ShowFreeButton", &RewardContentsViewModel::ShowFreeButton)
        .Property("ShowAdWatchButton", &RewardContentsViewModel::ShowAdWatchButton)
        .Property("ShowClaimButton", &RewardContentsViewModel::ShowClaimButton)
        .Property("IsRealMoneyCost", &RewardContentsViewModel::IsRealMoneyCost)
        .Property("DisplayFreeGachaTimer", &RewardContentsViewModel::DisplayFreeGachaTimer)
        .Property("RewardDetailsBackground", &RewardContentsViewModel::RewardDetailsBackground)
        .Property("RewardDetailsFontColour", &RewardContentsViewModel::RewardDetailsFontColour)
        .Property("RewardDetailsBanner", &RewardContentsViewModel::RewardDetailsBanner)
        .Property("LootBoxIcon", &RewardContentsViewModel::LootBoxIcon)
        .Property("CostIcon", &RewardContentsViewModel::CostIcon)
        .Property("CostQuantity", &RewardContentsViewModel::CostQuantity)
        .Property("Level", &RewardContentsViewModel::Level)
        .Property("FreeGachaText", &RewardContentsViewModel::FreeGachaText)
        .Command("ClickButton", &RewardContentsViewModel::ClickButton)
        .Command("OnRatesButtonClicked", &RewardContentsViewModel::OnRatesButtonClicked);
}

// The page cannot work without the services it requires. The forms service alone is optional, so
// it is tested before each use.
void RewardContentsViewModel::Register(ServiceContainer& services) {
    _rewardService = &services.Require<IRewardService>();
    _sharedContextUtil = &services.Require<ISharedContextUtil>();
    _playerService = &services.Require<IContextualPlayerService>();
    _localizationService = &services.Require<ILocalizationService>();
    _iapService = &services.Require<IIAPService>();
    _forms = services.Resolve<IForms>();
    _vipService = &services.Require<IVIPService>();
}

void RewardContentsViewModel::Initialize(const UserReadGuard&) {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<CloseRewardContents>(*this, [this] { GoBack(); });
    broker.Subscribe<RewardContentRefreshRequested>(*this, [this](const RewardContentRefreshRequested& refresh) {
        // The new state has to be in place before the refresh, which reads everything through
        // CurrentState().
        SetRawState(refresh.State);
        RefreshViewModel();
    });
    RefreshViewModel();
}

// Runs at the start and again for each refresh message, so every step has to overwrite what an
// earlier state left behind or leave it on purpose.
void RewardContentsViewModel::RefreshViewModel() {
    const State& state = CurrentState();
    IsTaskContext.Set(state.IsTaskContext);
    IsStoreContext.Set(state.IsStoreContext);
    // Outside a task the list is left as it was, and the view has IsTaskContext to tell whether it
    // counts.
    if (state.IsTaskContext) {
        std::vector<RewardItemViewModel::Data> required;
        for (const Reward& cost : state.RequiredMergeObjects) required.push_back({.Reward = cost});
        RequiredMergeObjectsList.Set(required);
    }
    InitializeClaimCost();
    UpdateButtonStates();
    // Written after the cost step, so the state's own flag holds at first. With a gem price, the
    // balance subscription takes over at the next change of balance.
    Claimable.Set(state.Claimable);
    // Needs the button states from just above. The free button shows both when the box is ready
    // and while it is waiting; only the waiting case, where it is not claimable, has a timer.
    DisplayFreeGachaTimer.Set(ShowFreeButton.Value() && !state.Claimable);
    _onClick = state.OnClaim;

    // An empty reward string is not passed to the service and ends in the same error as one that
    // holds no box.
    const std::optional<Reward> boxReward =
        state.RewardString.IsEmpty() ? std::nullopt
                                     : _rewardService->TryGetReward(state.RewardString, RewardType::RewardBox);
    if (!boxReward) {
        // The cost, buttons and claim callback are already set at this point; the texts, theme and
        // reward rows stay as they were.
        RewardContentsViewModelLog.Error(
            "Specified reward string {0} is not a reward box, which is all we support right now.",
            state.RewardString.ToString());
        return;
    }
    const std::optional<RewardBoxModel> box = _rewardService->GetRewardBoxData(boxReward->Id);
    if (!box || !box->Definition) return; // the reward service has reported the unknown box

    const RewardBoxDefinition& definition = *box->Definition;
    Name.Set(_localizationService->Get(definition.Name));
    const auto player = _playerService->GetPlayer();
    // Without a player the level counts as 1. It must be set before the next line, which puts its
    // text into the localized string.
    Level.Set(std::to_string(player ? player->Level.Value() : 1));
    PlayerLevelText.Set(_localizationService->Get("LOC_REWARDCONTENTS_PLAYERLEVEL", Level.Value()));
    Description.Set(_localizationService->Get(definition.Description));

    const RewardBoxThemeDefinition& theme = *definition.Theme;
    // The icon follows the state's flag and not the live balance, so gems that arrive later do not
    // open the box until the next refresh.
    LootBoxIcon.Set(state.Claimable ? theme.OpenIconLarge : theme.ClosedIconLarge);
    RewardDetailsBackground.Set(theme.RewardDetailsBackground);
    RewardDetailsFontColour.Set(theme.RewardDetailsFontColour);
    RewardDetailsBanner.Set(theme.RewardDetailsBanner);

    RewardContentsViewModelLog.Info("Initializing RewardContents with reward box: " + definition.Name);
    InitializePotentialRewards(*box);
    DisplayRatesButton.Set(true);
    // Comes last, so that a view waiting for this flag finds the texts, theme and rows already
    // filled in.
    ModalReady.Set(true);
}

void RewardContentsViewModel::InitializeClaimCost() {
    const State& state = CurrentState();
    // With no cost, the cost properties keep their earlier values; UpdateButtonStates looks at the
    // state itself and not at them.
    if (!state.ClaimCost) return;
    const Reward& cost = *state.ClaimCost;
    IsRealMoneyCost.Set(cost.Type == RewardType::IAP);
    if (IsRealMoneyCost.Value()) {
        // A real-money price is the billing product's own localized text. An unknown product
        // leaves the price blank and logs a warning, and no cost icon is set on this path.
        const std::optional<BillingProduct> product = _iapService->GetProduct(cost.Id);
        if (!product) RewardContentsViewModelLog.Warn("IAP Product with ID \"" + cost.Id + "\" not found");
        CostQuantity.Set(product ? product->LocalizedPriceText : "");
        return;
    }
    CostIcon.Set(_rewardService->GetIconForReward(cost.Type, cost.Id));
    CostQuantity.Set(cost.QuantityText());
    // Only a gem price follows the balance live. For other currencies Claimable stays as the state
    // gave it.
    if (cost.Id == EnumName(CurrencyType::R_HardCurrency)) SubscribeToHardCurrencyBalance();
}

void RewardContentsViewModel::SubscribeToHardCurrencyBalance() {
    const auto gems = _sharedContextUtil->GetCurrency(CurrencyType::R_HardCurrency);
    if (!gems) return;
    // Reads the cost without a test, so call this only when there is one, as InitializeClaimCost
    // does. The price is copied into the handler: at 50 gems, a balance of 49 gives false and 50
    // gives true.
    const double price = CurrentState().ClaimCost->Quantity;
    gems->Balance.Subscribe(*this, [this, price](double balance) { Claimable.Set(balance >= price); });
}

// Shows exactly one of the three buttons. All are cleared first, then the first matching case
// wins: free and ready, then an ad, then a plain claim, then free but waiting.
void RewardContentsViewModel::UpdateButtonStates() {
    const State& state = CurrentState();
    ShowFreeButton.Set(false);
    ShowAdWatchButton.Set(false);
    ShowClaimButton.Set(false);
    if (!state.ClaimCost && state.Claimable) {
        ShowFreeButton.Set(true);
        FreeGachaText.Set(_localizationService->Get("LOC_REWARDCONTENTS_FREEGACHAREADY"));
    } else if (state.CanAdWatch) {
        // Comes before the claim button, so a box that has a price and can also be had for an ad
        // offers the ad.
        ShowAdWatchButton.Set(true);
    } else if (state.Claimable || state.ClaimCost || state.NextClaimTime <= 0) {
        // Also taken when the box is neither claimable nor priced but has no later claim time, as
        // there is nothing to count down to.
        ShowClaimButton.Set(true);
    } else {
        // What is left has no cost, no ad, is not claimable and has a claim time set, so the free
        // button carries the remaining time in its text.
        ShowFreeButton.Set(true);
        const std::string remaining =
            TimeHelper::GetTimeRemainingStringHours(TimeHelper::GetTimeRemaining(state.NextClaimTime), true);
        FreeGachaText.Set(_localizationService->Get("LOC_REWARDCONTENTS_FREEGACHANOTREADY",
                                                    "<color=#ee3b4c><b>" + remaining + "</b></color>"));
    }
}

void RewardContentsViewModel::InitializePotentialRewards(const RewardBoxModel& box) {
    std::vector<VariableRewardViewModel::Data> rows;
    std::vector<std::string> animals;
    // The bounds start at opposite extremes so that the first card sets both. They are read only
    // if an animal was found, so these starting values never reach the screen.
    int cardsMin = std::numeric_limits<int>::max();
    int cardsMax = std::numeric_limits<int>::min();
    for (const RewardBoxItem& item : box.PotentialItems) {
        switch (item.Type) {
        case RewardType::Resource: {
            // An id that is no known currency falls back to the idle one for colour and
            // multiplier; the row keeps the item's own icon and name.
            const CurrencyType currency = ParseEnum<CurrencyType>(item.Id).value_or(CurrencyType::R_IdleCurrency);
            const auto resource = _sharedContextUtil->GetCurrency(currency);
            rows.push_back(
                {.RewardBoxItem = item,
                 .QuantityFontColor = resource && resource->Definition ? resource->Definition->PrimaryColor : "",
                 .VipMultiplier = resource ? GetVipMultiplierForResource(*resource) : -1});
            break;
        }
        case RewardType::MergeObject:
            // All merge objects share one icon, passed as the hidden content icon so that it wins
            // over the item's own.
            rows.push_back({.RewardBoxItem = item, .HiddenContentIcon = MERGE_OBJECT_REWARD_ICON});
            break;
        case RewardType::AnimalCard:
            // A card that names a rarity stands for any animal of it, and so has no face of its own.
            if (!item.Id.starts_with("RR_") && std::ranges::find(animals, item.Id) == animals.end())
                animals.push_back(item.Id);
            // Every card widens the range, even a repeated animal or one that names a rarity: 1 to
            // 3 and 2 to 5 become "1-5".
            cardsMin = std::min(cardsMin, item.Min);
            cardsMax = std::max(cardsMax, item.Max);
            break;
        default: break;
        }
    }
    // All cards share one row, whose range spans every animal's.
    if (!animals.empty()) {
        // This item stands for no single animal, so its id is empty. It is added after the loop,
        // which puts the card row below the other rewards.
        rows.push_back({.RewardBoxItem = {.Id = "",
                                          .Icon = ANIMAL_CARD_REWARD_ICON,
                                          .Min = cardsMin,
                                          .Max = cardsMax,
                                          .Name = _localizationService->Get("LOC_SERVER_REWARD_TYPE_CARD"),
                                          .Type = RewardType::AnimalCard}});
    }
    std::vector<RewardAnimalEmojiViewModel::Data> faces;
    // Each animal gets one face, in the order in which the box first lists it.
    for (const std::string& id : animals) faces.push_back({.AnimalId = id});
    RewardAnimals.Set(faces);
    HasAnimalEmoji.Set(!animals.empty());
    PotentialRewards.Set(rows);
}

// Tree points bought with real money or with gems are not raised by the pass.
float RewardContentsViewModel::GetVipMultiplierForResource(const ResourceModel& resource) const {
    const State& state = CurrentState();
    // The exception needs a cost: tree points from a free box, or from one paid for in another
    // currency, go on to the pass check below.
    if (IsTreePointResource(resource.Id) && state.ClaimCost &&
        (state.ClaimCost->Type == RewardType::IAP || state.ClaimCost->Id == EnumName(CurrencyType::R_HardCurrency))) {
        return -1;
    }
    const auto vip = _vipService->GetVIP();
    const float percentage = resource.Definition ? resource.Definition->VIPGrantMultiplierPercentage : 0;
    // With a percentage of 25, an active pass gives 25 and an inactive or absent one gives -1,
    // which the row shows as no multiplier. A resource without a definition counts as 0 and so
    // gives -1 too.
    return percentage > 0 && vip && vip->IsVIPActive() ? percentage : -1;
}

// A press is taken once. Only a price in a currency that the player cannot pay sends them to the gem top-up; a box
// shown only to preview it has no price to top up for.
void RewardContentsViewModel::ClickButton() {
    if (!_interactable) return;
    // Claimable is the live value here. At a price of 50 gems and a balance of 30 the press leads
    // to the top-up. A real-money box goes on to the claim callback even when it is not claimable,
    // since no gems would help.
    const bool cannotAfford = CurrentState().ClaimCost && !Claimable.Value() && !ShowFreeButton.Value() &&
                              !ShowAdWatchButton.Value() && !IsRealMoneyCost.Value();
    if (cannotAfford) {
        // Returns with the page still open and the button still live, so the player can press
        // again after topping up.
        if (_forms) _forms->OpenWithPrevious(FormType::DiamondTopUpForm);
        return;
    }
    // Cleared before the callback, so that a second press during it does nothing. Nothing here
    // sets it again, as the page closes right after.
    _interactable = false;
    if (_onClick) _onClick();
    GoBack();
}

void RewardContentsViewModel::OnRatesButtonClicked() {
    const RewardString& rewards = CurrentState().RewardString;
    const std::vector<Reward> sorted =
        rewards.IsEmpty() ? std::vector<Reward>() : _rewardService->GetSortedRewards(rewards);
    // Takes the first reward box in the service's sorted order; other rewards in the string are
    // passed over.
    const auto box = std::ranges::find(sorted, RewardType::RewardBox, &Reward::Type);
    if (box == sorted.end()) {
        RewardContentsViewModelLog.Warn(
            "Tried to get the drop rates for a reward string that did not contain a reward box: {0}",
            rewards.ToString());
        return;
    }
    // The form receives only the box's id, and this page is handed over as the previous one.
    if (_forms) _forms->OpenWithPrevious(FormType::RewardDropTableForm, RewardDropTableState{box->Id});
}

} // namespace vallowyn
