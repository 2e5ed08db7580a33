/*
 * Draws an animal's card from its model and from a set of separately bound values. The model
 * decides the look that goes with rarity and the object's name, while status, level, progress,
 * badge and plantable each have a handler that touches only its own parts. Level-up icon and new
 * badge depend on each other, so their two handlers share _canLevelUp and _isNew and give the same
 * result in either order. Handles and sprites that the scene leaves unset are skipped.
 */
#include "animals/screens/AnimalCardBinding.h"

#include <stdexcept>

#include "contracts/economy/RewardDefinitions.h"

namespace vallowyn {
namespace {

// A missing object is skipped, which lets card templates leave out parts they do not draw.
void SetActive(const Handle<GameObject>& object, bool isActive) {
    if (object) object->SetActive(isActive);
}

// Switches the whole object that carries the graphic, with its children, and not just the drawing.
// For a GameObject handle the plain overload above is preferred.
template <class T>
void SetActive(const Handle<T>& graphic, bool isActive) {
    if (graphic) graphic->Object().SetActive(isActive);
}

// Returns null for an index outside the list, so a rarity without an entry leaves the template's
// look alone. With four sprites, index 3 gives the last one, and 4 or -1 gives null. The pointer
// leads into the vector and must not be kept past a change to it.
template <class T>
const T* At(const std::vector<T>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? &values[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

void AnimalCardBinding::Describe(Fields<AnimalCardBinding>& fields) {
    using Self = AnimalCardBinding;
    fields.Base<PropertyBindingBase>()
        .Field("canLevelUpPath", &Self::CanLevelUpPath)
        .Field("showNewNotificationBadgePath", &Self::ShowNewNotificationBadgePath)
        .Field("animalStatusPath", &Self::AnimalStatusPath)
        .Field("animalLevelPath", &Self::AnimalLevelPath)
        .Field("xpProgressTextPath", &Self::XpProgressTextPath)
        .Field("xpPercentagePath", &Self::XpPercentagePath)
        .Field("showPlantablePath", &Self::ShowPlantablePath)
        .Field("plantableNamePath", &Self::PlantableNamePath)
        .Field("levelContainer", &Self::LevelContainer)
        .Field("discoveredContainer", &Self::DiscoveredContainer)
        .Field("notDiscoveredContainer", &Self::NotDiscoveredContainer)
        .Field("cardBorder", &Self::CardBorder)
        .Field("levelUpIcon", &Self::LevelUpIcon)
        .Field("lockedIcon", &Self::LockedIcon)
        .Field("newBadge", &Self::NewBadge)
        .Field("animalIcon", &Self::AnimalIcon)
        .Field("cardRarityBackground", &Self::CardRarityBackground)
        .Field("currentLevelContainer", &Self::CurrentLevelContainer)
        .Field("plantableNameBackground", &Self::PlantableNameBackground)
        .Field("nextLevelProgressBackground", &Self::NextLevelProgressBackground)
        .Field("plantableNameText", &Self::PlantableNameText)
        .Field("levelText", &Self::LevelText)
        .Field("xpText", &Self::XpText)
        .Field("lockedAnimalIconTransparencyAlpha", &Self::LockedAnimalIconTransparencyAlpha)
        .Field("discoveredAnimalIconTransparencyAlpha", &Self::DiscoveredAnimalIconTransparencyAlpha)
        .Field("showLevelContainerForCollectedAnimal", &Self::ShowLevelContainerForCollectedAnimal)
        .Field("showLevelContainerForDiscoveredAnimal", &Self::ShowLevelContainerForDiscoveredAnimal)
        .Field("showLevelContainerForUnavailableAnimal", &Self::ShowLevelContainerForUnavailableAnimal)
        .Field("defaultLevelFontColor", &Self::DefaultLevelFontColor)
        .Field("canLevelUpLevelFontColor", &Self::CanLevelUpLevelFontColor)
        .Field("rarityFontColors", &Self::RarityFontColors)
        .Field("defaultXPFontAsset", &Self::DefaultXPFontAsset)
        .Field("canLevelUpXPFontAsset", &Self::CanLevelUpXPFontAsset)
        .Field("defaultXPFontColor", &Self::DefaultXPFontColor)
        .Field("canLevelUpXPFontColor", &Self::CanLevelUpXPFontColor)
        .Field("defaultLevelContainerSprite", &Self::DefaultLevelContainerSprite)
        .Field("canLevelUpLevelContainerSprite", &Self::CanLevelUpLevelContainerSprite)
        .Field("defaultCurrentLevelContainerSprite", &Self::DefaultCurrentLevelContainerSprite)
        .Field("canLevelUpCurrentLevelContainerSprite", &Self::CanLevelUpCurrentLevelContainerSprite)
        .Field("defaultProgressSprite", &Self::DefaultProgressSprite)
        .Field("canLevelUpProgressSprite", &Self::CanLevelUpProgressSprite)
        .Field("cardRarityBackgroundSprites", &Self::CardRarityBackgroundSprites)
        .Field("cardRarityBorderSprites", &Self::CardRarityBorderSprites);
}

// Each value has a handler of its own, so a change of progress or status redraws its part without
// a new model.
void AnimalCardBinding::Bind(BindingSet& set) {
    using Self = AnimalCardBinding;
    set.Value(AnimalStatusPath, this, &Self::OnAnimalStatusChanged);
    set.Value(CanLevelUpPath, this, &Self::DisplayLevelUpIcon);
    set.Value(ShowNewNotificationBadgePath, this, &Self::DisplayNewBadge);
    set.Value(ShowPlantablePath, this, &Self::ShowPlantableChanged);
    set.Value(PlantableNamePath, this, &Self::PlantableNameChanged);
    set.Value(AnimalLevelPath, this, &Self::OnAnimalLevelChanged);
    set.Value(XpProgressTextPath, this, &Self::OnXpTextChanged);
    set.Value(XpPercentagePath, this, &Self::OnXpPercentageChanged);
    PropertyBinding::Bind(set);
}

void AnimalCardBinding::PropertyUpdated(const std::shared_ptr<AnimalModel>& animalModel) {
    _animalModel = animalModel;
    // A null model is remembered, but the card keeps its last look. The return also protects
    // SetAnimalCardName, which dereferences the model.
    if (!_animalModel) return;
    if (_animalModel->Rarity) SetRarityDetails(*_animalModel->Rarity);
    SetAnimalCardName();
}

// One rarity index picks from three lists, each checked by itself, so a list that is too short
// costs only its own part of the look.
void AnimalCardBinding::SetRarityDetails(const RarityDefinition& rarity) {
    if (const Sprite* background = At(CardRarityBackgroundSprites, rarity.Index); background && CardRarityBackground)
        CardRarityBackground->SetSprite(*background);
    if (const Sprite* border = At(CardRarityBorderSprites, rarity.Index); border && CardBorder)
        CardBorder->SetSprite(*border);
    if (const Color* ink = At(RarityFontColors, rarity.Index); ink && PlantableNameText)
        PlantableNameText->SetColor(*ink);
    if (PlantableNameBackground) {
        // A colour text that cannot be parsed changes nothing. Otherwise only the hue is replaced
        // and the background keeps the transparency it was drawn with.
        if (const auto color = Color::Parse(rarity.SecondaryColor))
            PlantableNameBackground->SetColor(color->WithAlpha(PlantableNameBackground->GetColor().A));
    }
}

// Needs a model. The definition id makes cards distinguishable in the object tree: an id of "fox"
// gives "AnimalCard-fox".
void AnimalCardBinding::SetAnimalCardName() {
    Object().SetName("AnimalCard-" + _animalModel->DefinitionId);
}

// Available is the status that the card's fields call discovered, and Unavailable is the one they
// call locked. The switch handles what has a setting per status, and the lines after it derive the
// rest from comparisons.
void AnimalCardBinding::OnAnimalStatusChanged(AnimalAvailability status) {
    const auto showProgress = [this](bool show) {
        SetActive(NextLevelProgressBackground, show);
        SetActive(XpText, show);
        SetActive(CurrentLevelContainer, show);
    };
    // White leaves the picture's own colours as they are, so only the transparency tells the
    // statuses apart: a collected animal is opaque, the other two take their alpha from the scene.
    const auto tintIcon = [this](float alpha) {
        if (AnimalIcon) AnimalIcon->SetColor(Color::White().WithAlpha(alpha));
    };
    switch (status) {
    case AnimalAvailability::Collected:
        SetActive(LevelContainer, ShowLevelContainerForCollectedAnimal);
        showProgress(true);
        tintIcon(1);
        break;
    case AnimalAvailability::Available:
        SetActive(LevelContainer, ShowLevelContainerForDiscoveredAnimal);
        showProgress(false);
        tintIcon(DiscoveredAnimalIconTransparencyAlpha);
        break;
    case AnimalAvailability::Unavailable:
        SetActive(LevelContainer, ShowLevelContainerForUnavailableAnimal);
        tintIcon(LockedAnimalIconTransparencyAlpha);
        break;
    // A status added to the enum has to get a case above, or it ends here before the containers,
    // the lock and the border are updated.
    default: throw std::out_of_range("updatedAnimalStatus");
    }
    SetActive(DiscoveredContainer, status == AnimalAvailability::Available);
    SetActive(LockedIcon, status == AnimalAvailability::Unavailable);
    // Off for each status, so a template that has this container active does not show it once a
    // status has arrived.
    SetActive(NotDiscoveredContainer, false);
    // SetRarityDetails changes only the border's sprite, so a model that comes later does not
    // bring the border back on a locked card.
    SetActive(CardBorder, status != AnimalAvailability::Unavailable);
}

// The new badge takes precedence over the icon. The flag is stored even while the icon is hidden:
// if the card is new and canLevelUp turns true, nothing appears yet, but DisplayNewBadge(false)
// then shows the icon without the value being sent again.
void AnimalCardBinding::DisplayLevelUpIcon(bool canLevelUp) {
    SetActive(LevelUpIcon, canLevelUp && !_isNew);
    _canLevelUp = canLevelUp;
}

// The counterpart of DisplayLevelUpIcon: it applies the same rule from the other side and stores
// its own half.
void AnimalCardBinding::DisplayNewBadge(bool isNew) {
    SetActive(NewBadge, isNew);
    SetActive(LevelUpIcon, !isNew && _canLevelUp);
    _isNew = isNew;
}

void AnimalCardBinding::OnAnimalLevelChanged(const std::string& level) {
    if (LevelText) LevelText->SetText(level);
}

void AnimalCardBinding::OnXpTextChanged(const std::string& text) {
    if (XpText) XpText->SetText(text);
}

// The level-up looks follow the progress and not _canLevelUp. At 0.99 the card wears the default
// look, at 1 or 1.2 the other one. Both directions are written, so a card that drops back below 1
// after a level-up returns to its default look.
void AnimalCardBinding::OnXpPercentageChanged(float percentage) {
    const bool full = percentage >= 1;
    // A look that the scene leaves unset keeps what the template drew.
    const auto show = [full](Image* image, const Sprite& whenFull, const Sprite& otherwise) {
        const Sprite& sprite = full ? whenFull : otherwise;
        if (image && sprite) image->SetSprite(sprite);
    };
    show(CurrentLevelContainer.Get(), CanLevelUpCurrentLevelContainerSprite, DefaultCurrentLevelContainerSprite);
    // This container is held as an object, so its image has to be fetched first. Without a
    // container or an image, show does nothing.
    show(LevelContainer ? LevelContainer->GetComponent<Image>() : nullptr, CanLevelUpLevelContainerSprite,
         DefaultLevelContainerSprite);
    show(NextLevelProgressBackground.Get(), CanLevelUpProgressSprite, DefaultProgressSprite);
    if (LevelText) LevelText->SetColor(full ? CanLevelUpLevelFontColor : DefaultLevelFontColor);
    if (XpText) {
        XpText->SetFont(full ? CanLevelUpXPFontAsset : DefaultXPFontAsset);
        XpText->SetColor(full ? CanLevelUpXPFontColor : DefaultXPFontColor);
    }
}

// Switches only the background. The name arrives on its own path, so either may come first.
void AnimalCardBinding::ShowPlantableChanged(bool show) {
    SetActive(PlantableNameBackground, show);
}

void AnimalCardBinding::PlantableNameChanged(const std::string& name) {
    if (PlantableNameText) PlantableNameText->SetText(name);
}

} // namespace vallowyn
