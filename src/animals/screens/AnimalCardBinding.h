#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/animals/AnimalModel.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

// Turns an animal's state into the look of its card: the rarity frame, the locked, discovered and collected looks,
// the new badge, which hides the level-up sign, and the brighter look of a card whose bar is full. The collection's
// tiles, the card details and the level-up form draw their card with it, from properties of the same meaning.
class AnimalCardBinding final : public PropertyBinding<std::shared_ptr<AnimalModel>> {
public:
    static void Describe(Fields<AnimalCardBinding>& fields);

    void Bind(BindingSet& set) override;

    std::string CanLevelUpPath;
    std::string ShowNewNotificationBadgePath;
    std::string AnimalStatusPath;
    std::string AnimalLevelPath;
    std::string XpProgressTextPath;
    std::string XpPercentagePath;
    std::string ShowPlantablePath;
    std::string PlantableNamePath;

    Handle<GameObject> LevelContainer;
    Handle<GameObject> DiscoveredContainer;
    Handle<GameObject> NotDiscoveredContainer;
    Handle<Image> CardBorder;
    Handle<GameObject> LevelUpIcon;
    Handle<GameObject> LockedIcon;
    Handle<GameObject> NewBadge;
    Handle<Image> AnimalIcon;
    Handle<Image> CardRarityBackground;
    Handle<Image> CurrentLevelContainer;
    Handle<Image> PlantableNameBackground;
    Handle<Image> NextLevelProgressBackground;
    Handle<Label> PlantableNameText;
    Handle<Label> LevelText;
    Handle<Label> XpText;

    float LockedAnimalIconTransparencyAlpha = 0.5F;
    float DiscoveredAnimalIconTransparencyAlpha = 0.5F;
    bool ShowLevelContainerForCollectedAnimal = true;
    bool ShowLevelContainerForDiscoveredAnimal = true;
    bool ShowLevelContainerForUnavailableAnimal = false;

    // The plain look, and that of a card whose bar is full.
    Color DefaultLevelFontColor = Color::White();
    Color CanLevelUpLevelFontColor = Color::White();
    std::vector<Color> RarityFontColors;
    FontWeight DefaultXPFontAsset = FontWeight::Bold;
    FontWeight CanLevelUpXPFontAsset = FontWeight::Bold;
    Color DefaultXPFontColor = Color::White();
    Color CanLevelUpXPFontColor = Color::White();
    Sprite DefaultLevelContainerSprite;
    Sprite CanLevelUpLevelContainerSprite;
    Sprite DefaultCurrentLevelContainerSprite;
    Sprite CanLevelUpCurrentLevelContainerSprite;
    Sprite DefaultProgressSprite;
    Sprite CanLevelUpProgressSprite;
    std::vector<Sprite> CardRarityBackgroundSprites;
    std::vector<Sprite> CardRarityBorderSprites;

    void OnAnimalStatusChanged(AnimalAvailability status);
    void DisplayLevelUpIcon(bool canLevelUp);
    void DisplayNewBadge(bool isNew);
    void OnAnimalLevelChanged(const std::string& level);
    void OnXpTextChanged(const std::string& text);
    void OnXpPercentageChanged(float percentage);
    void ShowPlantableChanged(bool show);
    void PlantableNameChanged(const std::string& name);

private:
    void PropertyUpdated(const std::shared_ptr<AnimalModel>& animalModel) override;
    void SetRarityDetails(const RarityDefinition& rarity);
    void SetAnimalCardName();

    std::shared_ptr<AnimalModel> _animalModel;
    bool _isNew = false;
    bool _canLevelUp = false;
};

} // namespace vallowyn
