/*
 * Fills the detail card of one animal and carries out its level-up, top-up and store actions.
 * Initialize copies what stays fixed from the definition, then subscribes to the currency balance
 * and to the animal's level, whose handlers refresh what depends on them. A level change runs
 * SetXp, SetLevelUpButtonState and SetUpAbilities in that order, as each reads a property that the
 * one before it has set, while a balance change runs the button step alone. Clicks go to the
 * animal service or open another form, and closing runs the opener's callback and then reports
 * tags.
 */
#include "animals/screens/AnimalCardDetailsViewModel.h"

#include <algorithm>
#include <cmath>

#include "animals/screens/AnimalCardFigures.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/StoreScreenMessages.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/format/NumberFormatter.h"
#include "core/lookup/ILocalizationService.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

void AnimalCardDetailsViewModel::Describe(Fields<AnimalCardDetailsViewModel>& fields) {
    using Self = AnimalCardDetailsViewModel;
    fields.Base<UiViewModel>()
        .Property("AnimalModel", &Self::AnimalModel)
        .Property("CanLevelUp", &Self::CanLevelUp)
        .Property("ShowNewNotificationBadge", &Self::ShowNewNotificationBadge)
        .Property("Status", &Self::Status)
        .Property("LevelValue", &Self::LevelValue)
        .Property("XpProgressText", &Self::XpProgressText)
        .Property("XpProgressPercentage", &Self::XpProgressPercentage)
        .Property("UnlockLevel", &Self::UnlockLevel)
        .Property("ShowPlantable", &Self::ShowPlantable)
        .Property("PlantableName", &Self::PlantableName)
        .Property("AnimalName", &Self::AnimalName)
        .Property("AnimalCardIcon", &Self::AnimalCardIcon)
        .Property("AnimalRarityIndex", &Self::AnimalRarityIndex)
        .Property("RarityText", &Self::RarityText)
        .Property("LevelText", &Self::LevelText)
        .Property("NextLevelText", &Self::NextLevelText)
        .Property("AnimalCurrencyIcon", &Self::AnimalCurrencyIcon)
        .Property("AnimalCurrencyBalance", &Self::AnimalCurrencyBalance)
        .Property("AnimalCurrencyFontColor", &Self::AnimalCurrencyFontColor)
        .Property("CanBePurchased", &Self::CanBePurchased)
        .Property("MergeObjectIcon", &Self::MergeObjectIcon)
        .Property("Abilities", &Self::Abilities)
        .Property("NextLevelAbilities", &Self::NextLevelAbilities)
        .Property("AnimalDayNightActiveTimeIndex", &Self::AnimalDayNightActiveTimeIndex)
        .Property("AnimalDayNightActiveTimeText", &Self::AnimalDayNightActiveTimeText)
        .Property("AnimalStateText", &Self::AnimalStateText)
        .Property("AnimalLevelUpProgressText", &Self::AnimalLevelUpProgressText)
        .Property("AnimalLevelUpProgressFontColor", &Self::AnimalLevelUpProgressFontColor)
        .Property("IsXpAndCoinsEnoughForLevelUp", &Self::IsXpAndCoinsEnoughForLevelUp)
        .Property("MaxLevel", &Self::MaxLevel)
        .Property("LevelUpAdditionalCost", &Self::LevelUpAdditionalCost)
        .Property("LevelUpAdditionalCostFontColor", &Self::LevelUpAdditionalCostFontColor)
        .Property("IsShortOfCurrencyForLevelUp", &Self::IsShortOfCurrencyForLevelUp)
        .Property("ShowLevelUpButton", &Self::ShowLevelUpButton)
        .Property("MissingCurrencyForLevelUp", &Self::MissingCurrencyForLevelUp)
        .Property("Description", &Self::Description)
        .Property("HasPairedPlantable", &Self::HasPairedPlantable)
        .Property("AnimalType", &Self::AnimalType)
        .Command("LevelUpButtonClick", &Self::LevelUpButtonClick)
        .Command("NavigateToStore", &Self::NavigateToStore)
        .Command("TopUpForLevelUp", &Self::TopUpForLevelUp);
}

void AnimalCardDetailsViewModel::Register(ServiceContainer& services) {
    _animalService = &services.Require<IAnimalService>();
    // What Resolve returns may be null, so _tasks, _forms and _audioProducer are tested before
    // use, while the services taken with Require are used without a test.
    _tasks = services.Resolve<ITaskChainService>();
    _plantableService = &services.Require<IPlantableService>();
    _sharedContextUtil = &services.Require<ISharedContextUtil>();
    _permissionService = &services.Require<IPermissionService>();
    _localizationService = &services.Require<ILocalizationService>();
    _forms = services.Resolve<IForms>();
    _audioProducer = services.Resolve<IAudioProducer>();
    _mergeService = &services.Require<IMergeLookup>();
}

void AnimalCardDetailsViewModel::Initialize(const UserReadGuard&) {
    const State& state = CurrentState();
    if (!state.AnimalModel) {
        Close();
        return;
    }
    const auto& animal = state.AnimalModel;
    const AnimalDefinition& definition = *animal->Definition;

    AnimalModel.Set(animal);
    // An animal is marked new until its card is opened, from wherever it is opened.
    if (animal->IsNew) {
        // This writes to the model shared with its other holders, and before the event goes out,
        // so a listener that looks at IsNew already finds it false.
        animal->IsNew = false;
        MessageBroker::Default().Publish(NewAnimalNotificationEvent{});
    }
    // Sets HasPairedPlantable, which SetUpAbilities reads to add the auto-revive row, so it has to
    // come before the level subscription.
    SetUpPlantableName(*animal);
    Status.Set(animal->Availability.Value());
    SetUpUnlockLevel(*animal);

    AnimalCardIcon.Set(definition.CardIcon);
    RarityText.Set(animal->Rarity ? animal->Rarity->Name : std::string());
    AnimalRarityIndex.Set(animal->Rarity ? animal->Rarity->Index : 0);
    AnimalDayNightActiveTimeIndex.Set(static_cast<int>(definition.Presence));
    AnimalDayNightActiveTimeText.Set(std::string(EnumName(definition.Presence)));
    AnimalName.Set(definition.Name);
    AnimalType.Set(definition.Type);
    if (Status.Value() != AnimalAvailability::Unavailable)
        Description.Set(_localizationService->Get(definition.Description));

    SetUpCurrency();
    CanBePurchased.Set(_permissionService->HasPermission(Feature::Store));

    animal->Level.Subscribe(*this, [this](int level) {
        LevelValue.Set(std::to_string(level));
        LevelText.Set(_localizationService->Get("LOC_ANIMALCARD_LEVEL", std::to_string(level)));
        NextLevelText.Set(_localizationService->Get("LOC_ANIMALCARD_LEVEL", std::to_string(level + 1)));
        // SetXp puts back the plain state line, over which the button step may write the ready
        // line; the other way round the ready line would be wiped and readiness judged by the old
        // level's bar. SetUpAbilities marks the next level's items with CanLevelUp, so it comes
        // last.
        SetXp();
        SetLevelUpButtonState();
        SetUpAbilities(*AnimalModel.Value());
    });

    // The DefinitionId doubles as the name of the animal's own sound event; an unavailable animal
    // gets the general menu sound instead.
    if (_audioProducer)
        _audioProducer->PlayAudioEventByName(Status.Value() == AnimalAvailability::Unavailable ? MenuAppearAudioPath
                                                                                               : animal->DefinitionId);
    if (state.OpenCallback) state.OpenCallback();
}

// A failed lookup and one that finds nothing are treated alike: the name becomes empty and
// HasPairedPlantable false.
void AnimalCardDetailsViewModel::SetUpPlantableName(const vallowyn::AnimalModel& model) {
    const auto plantable = _plantableService->GetPlantableDefinitionByCompanionAnimalId(model.DefinitionId);
    const bool paired = !plantable.HasError() && plantable.Response;
    PlantableName.Set(paired ? _localizationService->Get(plantable.Response->Name) : std::string());
    HasPairedPlantable.Set(paired);
}

// UnlockLevel keeps its starting value unless the definition names a condition with a player level
// in it. That level may be stored as an integer, so 12 becomes "12", or as a string, which is
// passed on as it is.
void AnimalCardDetailsViewModel::SetUpUnlockLevel(const vallowyn::AnimalModel& model) {
    const std::string& condition = model.Definition->PlayerCondition;
    if (condition.empty()) return;
    const auto* conditions = Resolve<IPlayerConditions>();
    if (!conditions) return;
    const auto level = conditions->TryFindCondition(condition, PlayerConditionType::PlayerLevel);
    if (!level) return;
    if (level->ConditionValue.IsInteger()) {
        UnlockLevel.Set(std::to_string(level->IntValue()));
    } else if (level->ConditionValue.IsString()) {
        UnlockLevel.Set(level->ConditionValue.AsString());
    }
}

void AnimalCardDetailsViewModel::SetUpCurrency() {
    const auto currency = _sharedContextUtil->GetCurrency(CurrencyType::R_AnimalCurrency);
    if (!currency) return;
    AnimalCurrencyIcon.Set(currency->Definition->Icon);
    AnimalCurrencyFontColor.Set(currency->Definition->PrimaryColor);
    // The handler tests AnimalModel first, since SetLevelUpButtonState dereferences it without a
    // check of its own.
    currency->Balance.Subscribe(*this, [this](double balance) {
        AnimalCurrencyBalance.Set(NumberFormatter::FormatNumberString(balance));
        // The button follows the balance too, so that earning or spending the currency here shows at once.
        if (AnimalModel.Value()) SetLevelUpButtonState();
    });
}

// Needs AnimalModel to be set. The percentage is a fraction in which 1 means full, and
// SetLevelUpButtonState goes by it too, so a change to XpProgressOf also moves the point at which
// an animal may level up.
void AnimalCardDetailsViewModel::SetXp() {
    const vallowyn::AnimalModel& animal = *AnimalModel.Value();
    MaxLevel.Set(animal.IsAtMaxLevel());
    const AnimalLevelItem* row = animal.GetCurrentLevelItem();
    const AnimalXpProgress xp = XpProgressOf(animal, animal.XP.Value(), *_localizationService);
    XpProgressText.Set(xp.Text);
    XpProgressPercentage.Set(xp.Percentage);

    // The top level says so, whether or not its table has a row for it.
    if (row && !animal.IsAtMaxLevel()) {
        // The key itself is stored here, not its translation; SetLevelUpButtonState writes and
        // compares such keys in the same property.
        AnimalStateText.Set("LOC_ANIMALCARD_NOTMAXLEVEL");
    } else {
        // The kind is a text key of its own, and the line names the kind as the player reads it.
        const std::string& type = animal.Definition->Type;
        AnimalStateText.Set(
            type.empty() ? std::string()
                         : _localizationService->Get("LOC_ANIMALCARD_MAXLEVEL", _localizationService->Get(type)));
    }
    const auto progress = _animalService->GetAnimalLevelUpXpProgressString(animal);
    AnimalLevelUpProgressText.Set(progress.Response);
}

// With XP 30/30, a cost of 100 and a balance of 40 that the service finds too small, missing is
// 60, so the top-up offer shows and the level-up button is hidden. With XP 10/30 and the same
// balance, missing stays 0, so the button shows while CanLevelUp is false. With a full bar and
// enough currency CanLevelUp turns true.
void AnimalCardDetailsViewModel::SetLevelUpButtonState() {
    const vallowyn::AnimalModel& animal = *AnimalModel.Value();
    if (animal.IsAtMaxLevel()) {
        CanLevelUp.Set(false);
        IsShortOfCurrencyForLevelUp.Set(false);
        ShowLevelUpButton.Set(false);
        return;
    }
    _enoughXpForLevelUp = XpProgressPercentage.Value() >= 1;
    _enoughCurrencyForLevelUp = _animalService->IsPlayerCurrencyEnoughForLevelUp(animal).Response;
    const bool ready = _enoughXpForLevelUp && _enoughCurrencyForLevelUp;
    IsXpAndCoinsEnoughForLevelUp.Set(ready);
    CanLevelUp.Set(ready);
    // The shortfall counts only once the bar is full, so the top-up is not offered for an animal
    // that still lacks XP.
    const int missing = _enoughXpForLevelUp && !_enoughCurrencyForLevelUp ? MissingCurrency(animal) : 0;
    IsShortOfCurrencyForLevelUp.Set(missing > 0);
    ShowLevelUpButton.Set(missing == 0);
    MissingCurrencyForLevelUp.Set(std::to_string(missing));

    const auto cost = animal.GetLevelUpCost();
    LevelUpAdditionalCost.Set(cost ? ShortestText(cost->Quantity) : std::string("0"));
    LevelUpAdditionalCostFontColor.Set(_enoughCurrencyForLevelUp ? "#60C736" : "#EE3B4C");
    AnimalLevelUpProgressFontColor.Set(ready ? "#FFFFFF" : "#9C6E04");
    // A balance change comes here without SetXp, so the ready line has to be taken back here once
    // the currency is spent. The comparison keeps other lines, such as that of an animal with no
    // level row, from being overwritten.
    if (ready)
        AnimalStateText.Set("LOC_ANIMALCARD_LEVELUPREADY");
    else if (AnimalStateText.Value() == "LOC_ANIMALCARD_LEVELUPREADY")
        AnimalStateText.Set("LOC_ANIMALCARD_NOTMAXLEVEL");
}

// The currency is asked for again at the click rather than taken from the last refresh. XP is not
// tested here; an error from LevelUp ends the click before a form opens or the callback runs.
void AnimalCardDetailsViewModel::LevelUpButtonClick() {
    const auto& animal = AnimalModel.Value();
    if (!animal) return;
    _enoughCurrencyForLevelUp = _animalService->IsPlayerCurrencyEnoughForLevelUp(*animal).Response;
    if (!_enoughCurrencyForLevelUp) return;
    const auto levelled = _animalService->LevelUp(animal->DefinitionId);
    if (levelled.HasError()) return;

    if (_forms)
        _forms->OpenWithPrevious(FormType::AnimalCardLevelUpForm,
                                 AnimalCardLevelUpState{.AnimalModel = levelled.Response});
    // Copied, as the opener's callback may close this form.
    if (const auto callback = CurrentState().OnAnimalLevelUpCallback) callback();
    SetUpAbilities(*animal);
}

// Rounded up, so that buying the result covers the whole cost: a cost of 50 against a balance of
// 42.5 lacks 7.5 and gives 8, while a balance of 60 gives -10 and so 0. It is also 0 when there is
// no cost or no such currency.
int AnimalCardDetailsViewModel::MissingCurrency(const vallowyn::AnimalModel& model) const {
    const auto cost = model.GetLevelUpCost();
    const auto currency = _sharedContextUtil->GetCurrency(CurrencyType::R_AnimalCurrency);
    if (!cost || !currency) return 0;
    return static_cast<int>(std::max(0.0, std::ceil(cost->Quantity - currency->Balance.Value())));
}

// The top-up sells exactly what the level-up lacks; once it is paid, the balance brings the button back.
void AnimalCardDetailsViewModel::TopUpForLevelUp() {
    const auto& animal = AnimalModel.Value();
    if (!animal || !_forms) return;
    // Worked out afresh instead of read back from MissingCurrencyForLevelUp, which is text; at 0
    // there is nothing to sell and no form opens.
    const int missing = MissingCurrency(*animal);
    if (missing <= 0) return;
    _forms->OpenWithPrevious(FormType::CreatureCoinTopUpForm, CreatureCoinTopUpState{.CreatureCoinsNeeded = missing});
}

// A card opened from the store goes back to it instead of opening another store form, and does so
// before the permission is asked.
void AnimalCardDetailsViewModel::NavigateToStore() {
    if (CurrentState().InStoreView) {
        GoBack();
        return;
    }
    if (!_permissionService->HasPermission(Feature::Store)) return;
    if (_forms) _forms->OpenWithPrevious(FormType::StoreForm);
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::StoreLayer});
}

// The opener's callback runs even if the form had no animal; the tags need the animal's id and so
// come after the test.
void AnimalCardDetailsViewModel::IsClosing() {
    const State& state = CurrentState();
    if (state.CloseCallback) state.CloseCallback();
    // A form that was opened with no animal closes at once, and has nothing to report.
    if (!state.AnimalModel) return;
    MessageBroker::Default().Publish(TagsReported(TagEvent::CloseAnimalCardDetail, {state.AnimalModel->DefinitionId}));
}

} // namespace vallowyn
