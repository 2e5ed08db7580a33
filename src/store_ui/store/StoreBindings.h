#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/Task.h"
#include "base/collections/OrderedMap.h"
#include "contracts/economy/StoreDefinitions.h"
#include "contracts/economy/StoreModel.h"
#include "core/rewards/Reward.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Material.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class ComponentRegistry;
class Image;
class Label;
class ScrollView;
class IAnimalService;
class IMergeLookup;
class IResourceService;
class IStoreService;

// Marks the part of the store's scroll content that holds one category's section.
class StoreCategoryIDTag final : public Component {
public:
    static void Describe(Fields<StoreCategoryIDTag>& fields);

    StoreCategoryID GetStoreCategoryID() const { return StoreCategoryIDValue; }

    StoreCategoryID StoreCategoryIDValue = StoreCategoryID::SC_Default;
};

// Scrolls the store to the section of a category: far enough to show it with some of what lies above, or to the top
// when it is already in the first screenful.
class ScrollToBinding final : public PropertyBinding<StoreCategoryID> {
public:
    static void Describe(Fields<ScrollToBinding>& fields);

    // The vertical position, from 1 at the top to 0 at the bottom, that shows a target lying `targetTop` below the top
    // of a content `contentHeight` high in a viewport `viewportHeight` high.
    static float NormalizedPositionFor(float contentHeight, float viewportHeight, float targetTop, float targetHeight);

private:
    void OnCreated() override;
    void PropertyUpdated(StoreCategoryID category) override;
    static Task<> ScrollTo(Scope& work, ScrollToBinding& self, Handle<GameObject> target);

    Handle<ScrollView> _scrollRect;
    std::vector<Handle<StoreCategoryIDTag>> _storeCategoryIDTags;
};

// Shows the panel of a bundle's layout that suits how many rewards it has. It never hides a panel.
class StoreBundleLayoutBinding final : public PropertyBinding<int> {
public:
    static void Describe(Fields<StoreBundleLayoutBinding>& fields);

    // The panel at a count's place, or none for a count below two.
    static std::optional<int> PanelFor(int count, int maxItemsInLastLayoutPanel);

    std::vector<Handle<GameObject>> LayoutPanels;
    int MaxItemsInLastLayoutPanel = 1;

private:
    void PropertyUpdated(int count) override;
};

// Makes a bundle's box as tall as the rows of rewards that it holds.
class BundleContentFitterBinding final : public PropertyBinding<int> {
public:
    static void Describe(Fields<BundleContentFitterBinding>& fields);

    static float PreferredHeightFor(int count, int itemsPerRow, int rowSize);

    int ItemsPerRow = 1;
    int RowSize = 0;

private:
    void PropertyUpdated(int count) override;
};

// Dresses one reward slot of a bundle in its currency's frame and type: a box, a card, or an item with its amount.
class BundleItemBinding final : public PropertyBinding<Reward> {
public:
    // The frames and fonts in this order: animal coin, diamond, real tree, merge object, merge coin, experience.
    enum class Frame { AnimalCoin, Diamond, RealTree, MergeObject, MergeCoin, Experience };

    static void Describe(Fields<BundleItemBinding>& fields);

    static std::optional<Frame> FrameFor(const Reward& reward);

    Handle<Label> QuantityText;
    Handle<Label> RewardBoxQuantityText;
    Handle<Image> ItemFrame;
    Handle<GameObject> MagnifyingGlass;
    Handle<GameObject> RewardBoxContainer;
    Handle<GameObject> AnimalCardObject;
    Sprite AnimalCoinFrame, DiamondFrame, RealTreeFrame, MergeObjectFrame, MergeCoinFrame, XpFrame;
    MaterialPtr AnimalCoinFontMaterial, DiamondFontMaterial, RealTreeFontMaterial, MergeObjectFontMaterial,
        MergeCoinFontMaterial, XpFontMaterial;

private:
    void PropertyUpdated(const Reward& reward) override;
};

// Published with a bundle whose first rewards are to be shown as store cards.
struct OnStoreBundleLoadedEvent {
    std::shared_ptr<StoreItemModel> Model;
};

// Turns the first two rewards of a bundle into display-only store cards, each made from its reward type's template.
class StoreCardBundleListener final : public Component {
public:
    static constexpr int MaximumStoreCardsToDisplay = 2;

    static void Describe(Fields<StoreCardBundleListener>& fields);

    // The card template of each reward type.
    OrderedMap<RewardType, std::string> Templates;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void MakeCards(const StoreItemModel& bundle);

    IResourceService* _resourceService = nullptr;
    IAnimalService* _animalService = nullptr;
    IMergeLookup* _mergeService = nullptr;
    IStoreService* _storeService = nullptr;
};

void RegisterStoreBindingTags(ComponentRegistry& registry);

} // namespace vallowyn
