/*
 * Fills one animal's card from the data it is handed, then keeps the card in step with that
 * animal. Set copies the data, writes the values that stay fixed and subscribes to level, XP and
 * availability; those handlers write the values that move. Progress and the level-up sign both go
 * through SetXP, which weighs the answer stored in the data against the animal's present state. A
 * click goes out through the action in the data, so the card itself opens nothing.
 */
#include "animals/screens/AnimalCardViewModel.h"

#include "animals/screens/AnimalCardFigures.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/merge/IMergeLookup.h"
#include "core/lookup/ILocalizationService.h"

namespace vallowyn {

void AnimalCardViewModel::Describe(Fields<AnimalCardViewModel>& fields) {
    using Self = AnimalCardViewModel;
    fields.Base<UiViewModel>()
        .Property("TargetAnimalModel", &Self::TargetAnimalModel)
        .Property("CardName", &Self::CardName)
        .Property("AnimalIconPath", &Self::AnimalIconPath)
        .Property("DayNightIcon", &Self::DayNightIcon)
        .Property("Level", &Self::Level)
        .Property("XpProgressText", &Self::XpProgressText)
        .Property("AnimalTypeIcon", &Self::AnimalTypeIcon)
        .Property("PlantableName", &Self::PlantableName)
        .Property("MergeObjectIcon", &Self::MergeObjectIcon)
        .Property("AnimalRarityIndex", &Self::AnimalRarityIndex)
        .Property("XpProgressPercentage", &Self::XpProgressPercentage)
        .Property("ShowPlantable", &Self::ShowPlantable)
        .Property("CanLevelUp", &Self::CanLevelUp)
        .Property("ShowNewNotificationBadge", &Self::ShowNewNotificationBadge)
        .Property("Status", &Self::Status)
        .Command("OnCardClick", &Self::OnCardClick);
}

// The other methods use these pointers without a check, so this has to run before the first Set.
void AnimalCardViewModel::Register(ServiceContainer& services) {
    _localizationService = &services.Require<ILocalizationService>();
    _plantableService = &services.Require<IPlantableService>();
    _mergeService = &services.Require<IMergeLookup>();
}

void AnimalCardViewModel::Set(const Data& data) {
    _data = data;
    _model = data.AnimalModel;
    _OnCardClickAction = data.OnCardClickAction;
    // Cleared before the null check, so a card that is handed no animal also stops following the
    // one it had. Without this, a second Set would leave two animals writing to the same
    // properties.
    _compositeDisposable.Clear();
    if (!_model) return;
    const AnimalModel& animal = *_model;

    CardName.Set("AnimalCard-" + animal.DefinitionId);
    AnimalRarityIndex.Set(animal.Rarity ? animal.Rarity->Index : 0);
    AnimalIconPath.Set(animal.Definition->CardIcon);
    AnimalTypeIcon.Set(animal.AnimalTypeDefinition ? animal.AnimalTypeDefinition->Icon : std::string());
    DayNightIcon.Set(animal.GetDayNightIconPath());
    Level.Set(std::to_string(animal.Level.Value()));
    // Stored before the subscriptions below, because their handlers reach SetXP, which compares
    // the animal's level with it.
    _levelWhenBuilt = animal.Level.Value();
    Status.Set(animal.Availability.Value());
    ShowNewNotificationBadge.Set(animal.IsNew);
    TargetAnimalModel.Set(_model);
    SetMergeObjectIcon();

    animal.Level.Subscribe(_compositeDisposable, [this](int level) {
        Level.Set(std::to_string(level));
        SetXP(_data);
    });
    // The handler passes on the XP it was given, while the level handler lets SetXP read the XP
    // from the model.
    animal.XP.Subscribe(_compositeDisposable, [this](int xp) { SetXP(_data, xp); });
    animal.Availability.Subscribe(_compositeDisposable, [this](AnimalAvailability availability) {
        Status.Set(availability);
        // Leaving Collected takes the sign down at once. Becoming Collected does not raise it
        // here; that is left to the next SetXP.
        if (availability != AnimalAvailability::Collected) CanLevelUp.Set(false);
        UpdatePairedPlantable();
    });
    UpdatePairedPlantable();
}

void AnimalCardViewModel::OnCardClick() {
    // This clears the sign on the card alone. The model's IsNew is left to the action.
    ShowNewNotificationBadge.Set(false);
    // The action may rebuild the list that holds this card, so it works on copies.
    const auto model = _model;
    const auto action = _OnCardClickAction;
    if (model && action) action(model);
}

void AnimalCardViewModel::SetXP(const Data& data) {
    if (data.AnimalModel) SetXP(data, data.AnimalModel->XP.Value());
}

void AnimalCardViewModel::SetXP(const Data& data, int xp) {
    if (!data.AnimalModel) return;
    const AnimalXpProgress progress = XpProgressOf(*data.AnimalModel, xp, *_localizationService);
    XpProgressText.Set(progress.Text);
    XpProgressPercentage.Set(progress.Percentage);
    // The sign follows the value the list was built with, and never shows on an animal that is not collected. That
    // value was for the level the list saw: a level-up spends it, so the sign goes until the list is built again.
    const AnimalModel& animal = *data.AnimalModel;
    // For example, a card built at level 3 with a true answer keeps its sign through XP changes at
    // level 3. At level 4 the levels differ and the sign goes, even though the stored answer is
    // still true.
    CanLevelUp.Set(data.CanAnimalLevelUp && animal.Availability.Value() == AnimalAvailability::Collected &&
                   animal.Level.Value() == _levelWhenBuilt);
}

void AnimalCardViewModel::SetMergeObjectIcon() {
    const std::string& id = _model->Definition->MergeObjectId;
    if (id.empty()) return;
    if (const auto mergeObject = _mergeService->GetMergeObjectDefinition(id)) MergeObjectIcon.Set(mergeObject->Icon);
}

void AnimalCardViewModel::UpdatePairedPlantable() {
    const auto plantable = _plantableService->GetPlantableDefinitionByCompanionAnimalId(_model->DefinitionId);
    // A failed lookup and an empty one both clear the name, so the name of an earlier plantable
    // does not stay on the card.
    PlantableName.Set(plantable.HasError() || !plantable.Response
                          ? std::string()
                          : _localizationService->Get(plantable.Response->Name));
}

} // namespace vallowyn
