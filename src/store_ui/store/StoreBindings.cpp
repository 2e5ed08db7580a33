/*
 * Connects store data to scene objects: bindings scroll to a category, choose a bundle layout,
 * size a grid or dress a reward item, and a listener builds reward cards for a loaded bundle. The
 * bindings keep their arithmetic and choices in functions that take plain values and touch no
 * scene object, and PropertyUpdated applies the result. The listener fetches its services when
 * created, subscribes when enabled and makes the cards when the event arrives. Registration at the
 * end gives each component the name by which the registry knows it.
 */
#include "store_ui/store/StoreBindings.h"

#include <algorithm>
#include <cmath>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/merge/IMergeLookup.h"
#include "core/rewards/RewardType.h"
#include "core/services/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/controls/ScrollView.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "store_ui/cards/StoreCards.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// The tag marks a section of the page with its category. It does nothing by itself;
// ScrollToBinding collects the tags and searches them by that value.
void StoreCategoryIDTag::Describe(Fields<StoreCategoryIDTag>& fields) {
    fields.Field("storeCategoryID", &StoreCategoryIDTag::StoreCategoryIDValue);
}

void ScrollToBinding::Describe(Fields<ScrollToBinding>& fields) {
    fields.Base<PropertyBindingBase>();
}

// Tags are gathered once, including those on inactive objects, because a section may still be
// hidden now and be shown before someone scrolls to it. A section added later is not in the list.
void ScrollToBinding::OnCreated() {
    _scrollRect = Object().GetComponent<ScrollView>();
    for (StoreCategoryIDTag* tag : Object().GetComponentsInChildren<StoreCategoryIDTag>(Inactive::Include))
        _storeCategoryIDTags.emplace_back(*tag);
}

// The first tag of the category decides, even when it has no rectangle to scroll to.
void ScrollToBinding::PropertyUpdated(StoreCategoryID category) {
    // The default category names no section, so the current scroll position is left alone.
    if (category == StoreCategoryID::SC_Default) return;
    // A tagged object may have been destroyed since OnCreated, so the handle is tested before it
    // is followed.
    const auto tag = std::ranges::find_if(_storeCategoryIDTags, [category](const Handle<StoreCategoryIDTag>& each) {
        return each && each->GetStoreCategoryID() == category;
    });
    if (tag == _storeCategoryIDTags.end() || !(*tag)->Object().Rect()) return;
    (void)ScrollTo(*this, *this, Handle<GameObject>((*tag)->Object()));
}

// Turns a distance from the top of the content into a scroll position, where 1 is the top and 0
// the bottom. With content 3000 high, a viewport of 900 and a target 400 high at 1500, the
// distance grows to 1800 and the result is 1 - 0.6 = 0.4.
float ScrollToBinding::NormalizedPositionFor(float contentHeight, float viewportHeight, float targetTop,
                                             float targetHeight) {
    // A target that starts below the first screen is moved on by a third of the viewport. One that
    // fits wholly in the first screen, such as top 300 and height 400 in 900, needs no scrolling
    // and gives 1. One that straddles the edge keeps its own distance.
    if (targetTop > viewportHeight) {
        targetTop += viewportHeight / 3;
    } else if (targetTop + targetHeight < viewportHeight) {
        targetTop = 0;
    }
    // Content without height would mean a division by zero, so the top is returned. The clamp
    // below catches targets near the end, where the added third can push the distance past the
    // content height.
    if (contentHeight <= 0) return 1;
    return std::clamp(1 - targetTop / contentHeight, 0.f, 1.f);
}

// A section that has just been shown is laid out first, and the position is read a frame later, once it has settled.
Task<> ScrollToBinding::ScrollTo(Scope&, ScrollToBinding& self, Handle<GameObject> target) {
    co_await NextFrame();
    // Objects may have gone away during the frame just waited, so the handles are tested again
    // here although PropertyUpdated had a valid target.
    if (!target || !self._scrollRect || !self._scrollRect->Content) co_return;
    const Rect content = self._scrollRect->Content->WorldBounds();
    const Rect viewport = self._scrollRect->Viewport().WorldBounds();
    const Rect area = target->Rect()->WorldBounds();
    // All three rectangles are in world space, which makes their edges comparable. World y grows
    // upwards, so content top minus target top is the distance down to the target: 2000 - 500
    // gives 1500.
    const float position =
        NormalizedPositionFor(content.Height(), viewport.Height(), content.Max.y - area.Max.y, area.Height());
    self._scrollRect->SetVerticalNormalizedPosition(position);
}

void StoreBundleLayoutBinding::Describe(Fields<StoreBundleLayoutBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("layoutPanels", &StoreBundleLayoutBinding::LayoutPanels)
        .Field("maxItemsInLastLayoutPanel", &StoreBundleLayoutBinding::MaxItemsInLastLayoutPanel);
}

// Panels are ordered by item count, starting with two items at index 0. With a maximum of 3,
// counts 2, 3 and 4 give 0, 1 and 2, and a count of 7 is capped at 2. A single item or none needs
// no panel.
std::optional<int> StoreBundleLayoutBinding::PanelFor(int count, int maxItemsInLastLayoutPanel) {
    if (count <= 1) return std::nullopt;
    return std::min(count - 2, maxItemsInLastLayoutPanel - 1);
}

void StoreBundleLayoutBinding::PropertyUpdated(int count) {
    const std::optional<int> panel = PanelFor(count, MaxItemsInLastLayoutPanel);
    // A maximum of 0 yields index -1, and the list may be shorter than the maximum or have an
    // empty slot; in these cases nothing is shown. A panel is only ever switched on here, so the
    // panels should start out inactive.
    if (panel && *panel >= 0 && *panel < std::ssize(LayoutPanels) && LayoutPanels[*panel])
        LayoutPanels[*panel]->SetActive(true);
}

void BundleContentFitterBinding::Describe(Fields<BundleContentFitterBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("itemsPerRow", &BundleContentFitterBinding::ItemsPerRow)
        .Field("rowSize", &BundleContentFitterBinding::RowSize);
}

// Rounds up so that a partly filled last row gets its full height: 5 items at 3 per row and a row
// size of 120 give 2 rows and 240. Dividing as integers would lose that row. No items give 0, and
// so does a row length of zero or less, which could not be divided by.
float BundleContentFitterBinding::PreferredHeightFor(int count, int itemsPerRow, int rowSize) {
    if (itemsPerRow <= 0) return 0;
    return static_cast<float>(rowSize) * std::ceil(static_cast<float>(count) / static_cast<float>(itemsPerRow));
}

// Only the height is changed, and an object without a rectangle is left as it is.
void BundleContentFitterBinding::PropertyUpdated(int count) {
    if (RectTransform* rect = Object().Rect())
        rect->SetHeight(Length::Of(PreferredHeightFor(count, ItemsPerRow, RowSize)));
}

void BundleItemBinding::Describe(Fields<BundleItemBinding>& fields) {
    using Self = BundleItemBinding;
    fields.Base<PropertyBindingBase>()
        .Field("quantityText", &Self::QuantityText)
        .Field("rewardBoxQuantityText", &Self::RewardBoxQuantityText)
        .Field("itemFrame", &Self::ItemFrame)
        .Field("magnifyingGlass", &Self::MagnifyingGlass)
        .Field("rewardBoxContainer", &Self::RewardBoxContainer)
        .Field("animalCardObject", &Self::AnimalCardObject)
        .Field("animalCoinFrame", &Self::AnimalCoinFrame)
        .Field("diamondFrame", &Self::DiamondFrame)
        .Field("realTreeFrame", &Self::RealTreeFrame)
        .Field("mergeObjectFrame", &Self::MergeObjectFrame)
        .Field("mergeCoinFrame", &Self::MergeCoinFrame)
        .Field("xpFrame", &Self::XpFrame)
        .Field("animalCoinFontMaterial", &Self::AnimalCoinFontMaterial)
        .Field("diamondFontMaterial", &Self::DiamondFontMaterial)
        .Field("realTreeFontMaterial", &Self::RealTreeFontMaterial)
        .Field("mergeObjectFontMaterial", &Self::MergeObjectFontMaterial)
        .Field("mergeCoinFontMaterial", &Self::MergeCoinFontMaterial)
        .Field("xpFontMaterial", &Self::XpFontMaterial);
}

// Resources are told apart by id and other rewards by type alone. Tree points and a tree itself
// share one frame. No value means that the item keeps the look it already has, which is also the
// outcome for an unknown resource id.
std::optional<BundleItemBinding::Frame> BundleItemBinding::FrameFor(const Reward& reward) {
    switch (reward.Type) {
    case RewardType::Resource:
        if (reward.Id == "R_HardCurrency") return Frame::Diamond;
        if (reward.Id == "R_AnimalCurrency") return Frame::AnimalCoin;
        if (reward.Id == "R_MergeCurrency") return Frame::MergeCoin;
        if (reward.Id == "R_TovrelPoints") return Frame::RealTree;
        return std::nullopt;
    case RewardType::Tovrel: return Frame::RealTree;
    case RewardType::MergeObject: return Frame::MergeObject;
    case RewardType::PlayerXP: return Frame::Experience;
    default: return std::nullopt;
    }
}

// Every scene reference is optional, so one binding can serve templates that have only some of the
// parts. The quantity texts are written first, because the later steps can return early.
void BundleItemBinding::PropertyUpdated(const Reward& reward) {
    const std::string quantity = ShortestText(reward.Quantity);
    if (QuantityText) QuantityText->SetText(quantity);
    if (RewardBoxQuantityText) RewardBoxQuantityText->SetText("x" + quantity);
    const bool isBox = reward.Type == RewardType::RewardBox;
    const bool isCard = reward.Type == RewardType::AnimalCard;
    if (RewardBoxContainer) RewardBoxContainer->SetActive(isBox);
    if (AnimalCardObject) AnimalCardObject->SetActive(isCard);
    if (!ItemFrame) return;
    // Boxes and animal cards have objects of their own that take the place of the frame. For them
    // the method ends here, so the magnifying glass and the frame's look are not touched.
    ItemFrame->Object().SetActive(!isBox && !isCard);
    if (isBox || isCard) return;
    if (MagnifyingGlass) MagnifyingGlass->SetActive(reward.Type == RewardType::MergeObject);

    const std::optional<Frame> frame = FrameFor(reward);
    if (!frame) return;
    // The Frame value is used as an index into both arrays, so their order must follow the
    // enumerators exactly. A new frame needs an entry at the same place in each array, or items
    // get another reward's picture or font.
    const Sprite* sprites[] = {&AnimalCoinFrame,  &DiamondFrame,   &RealTreeFrame,
                               &MergeObjectFrame, &MergeCoinFrame, &XpFrame};
    const MaterialPtr* fonts[] = {&AnimalCoinFontMaterial,  &DiamondFontMaterial,   &RealTreeFontMaterial,
                                  &MergeObjectFontMaterial, &MergeCoinFontMaterial, &XpFontMaterial};
    const auto index = static_cast<std::size_t>(*frame);
    // An unassigned sprite or material leaves the current one in place instead of clearing it.
    if (*sprites[index]) ItemFrame->SetSprite(*sprites[index]);
    if (QuantityText && *fonts[index]) QuantityText->SetMaterial(*fonts[index]);
}

void StoreCardBundleListener::Describe(Fields<StoreCardBundleListener>& fields) {
    fields.Field("templates", &StoreCardBundleListener::Templates);
}

// Checking a template builds it with no services behind it.
void StoreCardBundleListener::OnCreated() {
    _resourceService = ServiceLocator::Get<IResourceService>();
    _animalService = ServiceLocator::Get<IAnimalService>();
    _mergeService = ServiceLocator::Get<IMergeLookup>();
    _storeService = ServiceLocator::Get<IStoreService>();
}

void StoreCardBundleListener::OnEnabled() {
    MessageBroker::Default().Subscribe<OnStoreBundleLoadedEvent>(*this, [this](const OnStoreBundleLoadedEvent& event) {
        // MakeCards follows the definition without testing it, so events lacking a model or a
        // definition are dropped here.
        if (event.Model && event.Model->Definition) MakeCards(*event.Model);
    });
}

// Builds one record per displayable reward and hands it to a card created from the template for
// that reward type. The ids and category come from the event's bundle, while the model given to
// the cards is looked up again in the store service.
void StoreCardBundleListener::MakeCards(const StoreItemModel& bundle) {
    // One missing service is enough to make no cards at all, even for a bundle whose rewards would
    // not need it.
    if (!_resourceService || !_animalService || !_mergeService || !_storeService) return;
    const std::shared_ptr<StoreItemModel> model = _storeService->GetStoreItemModel(bundle.Definition->Id);
    const auto theme = _storeService->GetStoreItemThemeDefinition(bundle.Definition->StoreItemThemeId);
    // Without a theme the mapping is empty, so no reward finds an image override.
    const OrderedMap<std::string, std::string> overrides =
        theme ? theme->GetRewardStoreImageMapping() : OrderedMap<std::string, std::string>();
    const RewardString& rewards = bundle.Definition->Reward;
    if (rewards.IsEmpty()) return;

    int made = 0;
    for (const Reward& reward : rewards.ToList()) {
        if (made == MaximumStoreCardsToDisplay) break;
        if (reward.Type == RewardType::Tovrel) continue;
        // Each branch stores its own struct, and std::any gives a value back only as the exact
        // type put in. The template for a reward type must therefore have a view that expects the
        // struct built for that type.
        std::any record;
        BaseStoreCardViewModelData base{
            .HideButton = true, .Model = model, .CardIconOverridePath = overrides.ValueOr(reward.Id)};
        // Tree points are excluded here and end in the last branch, which skips them. Like the
        // trees skipped above, they get no card and do not use up the display limit.
        if (reward.Type == RewardType::Resource && reward.Id != "R_TovrelPoints") {
            ResourceStoreCardData data{base};
            data.CategoryId = bundle.CategoryId;
            data.ItemId = bundle.Definition->Id;
            data.RewardQuantity = reward.Quantity;
            data.ResourceModel = _resourceService->GetResource(reward.Id);
            record = data;
        } else if (reward.Type == RewardType::MergeObject) {
            MergeItemStoreCardData data{base};
            data.CategoryId = bundle.CategoryId;
            data.ItemId = bundle.Definition->Id;
            data.Quantity = reward.Quantity;
            data.Definition = _mergeService->GetMergeObjectDefinition(reward.Id);
            record = data;
        } else if (reward.Type == RewardType::AnimalCard) {
            AnimalStoreCardData data{base};
            data.CategoryId = bundle.CategoryId;
            data.ItemId = bundle.Definition->Id;
            data.RewardModel = _animalService->GetAnimal(reward.Id).Response;
            data.RewardQuantity = reward.Quantity;
            record = data;
        } else {
            continue;
        }
        // Counted before the template is looked up, so a reward whose template is absent still
        // takes one of the places.
        ++made;
        // A missing key or an unknown template skips this one card, and the loop goes on with the
        // next reward.
        const std::string* key = Templates.Find(reward.Type);
        const Template card = key ? GetEngine().GetTemplates().Find(*key) : Template();
        if (!card) continue;
        GameObject& instance = card.Instantiate(&Object());
        if (auto* view = instance.GetComponent<ViewBase>()) {
            // The record is set before the notification, so that whatever reacts to the change
            // already finds the new data.
            view->SetRawState(record);
            view->NotifyAboutChanges();
        }
    }
}

// These strings identify the components in the registry independently of the C++ class names, so
// renaming a class does not require changing its string. A new binding in this group has to be
// added here to be registered with the others.
void RegisterStoreBindingTags(ComponentRegistry& registry) {
    registry.Add<StoreCategoryIDTag>("StoreCategoryIDTag");
    registry.Add<ScrollToBinding>("ScrollToBinding");
    registry.Add<StoreBundleLayoutBinding>("StoreBundleLayoutBinding");
    registry.Add<BundleContentFitterBinding>("BundleContentFitterBinding");
    registry.Add<BundleItemBinding>("BundleItemBinding");
    registry.Add<StoreCardBundleListener>("StoreCardBundleListener");
}

} // namespace vallowyn
