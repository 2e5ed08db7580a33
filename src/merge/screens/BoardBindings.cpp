/*
 * Turns view-model values into changes on engine objects. A binding typically names its template
 * fields in Describe, prepares what it needs in OnCreated, and then reacts in PropertyUpdated or
 * in handlers set up in Bind. The flight binding has the most state to keep straight: images move
 * from its free pool into a tween sequence and come back when that sequence completes, by itself
 * or through OnNavigation. The others hold at most a cursor, a layout handle or a measured size.
 */
#include "merge/screens/BoardBindings.h"

#include <cmath>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/controls/Control.h"
#include "engine/controls/ScrollView.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

constexpr Logger BoardBindingsLog("HighlightChildAtIndexBinding");
constexpr glm::vec3 CursorParking{-200, -200, -200};
constexpr int UnlockRowsPerParent = 8;

} // namespace

Sprite BoardSpriteFor(const std::string& key) {
    const auto* loader = Resolve<ResourceLoader>();
    return loader && !key.empty() ? loader->GetSprite(key) : Sprite();
}

void MergeItemAnimationView::Describe(Fields<MergeItemAnimationView>& fields) {
    fields.Field("imageComponent", &MergeItemAnimationView::ImageComponent)
        .Field("canvasGroup", &MergeItemAnimationView::Group);
}

// Hides the image before moving it, so that it does not appear at its start cell while earlier
// flights still run.
void MergeItemAnimationView::SetupItemForAnimation(glm::vec2 startPosition, float /*animationDuration*/) {
    DeactivateItem();
    Object().SetPosition({startPosition.x, startPosition.y, 0});
}

void MergeItemAnimationView::SetImage(const Sprite& sprite) {
    if (!ImageComponent) return;
    ImageComponent->Object().SetName(sprite.Name);
    ImageComponent->SetSprite(sprite);
}

void MergeItemAnimationView::DeactivateItem() {
    if (Group) Group->SetAlpha(0);
}

void MergeItemAnimationView::ActivateItem() {
    if (Group) Group->SetAlpha(1);
}

void MergeItemAnimationView::DelayedDisable(float seconds) {
    After(_delayed, seconds, [this] { DeactivateItem(); });
}

void MergeObjectTranspositionBinding::Describe(Fields<MergeObjectTranspositionBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("container", &MergeObjectTranspositionBinding::Container)
        .Field("itemTemplate", &MergeObjectTranspositionBinding::ItemTemplate)
        .Field("itemPoolSize", &MergeObjectTranspositionBinding::ItemPoolSize);
}

void MergeObjectTranspositionBinding::OnCreated() {
    GameObject* container = Container ? Container.Get() : &Object();
    const Template item = GetEngine().GetTemplates().Get(ItemTemplate);
    for (int index = 0; index < ItemPoolSize; ++index) {
        GameObject& image = item.Instantiate(container);
        auto* view = image.GetComponent<MergeItemAnimationView>();
        if (!view) view = &image.AddComponent<MergeItemAnimationView>();
        view->DeactivateItem();
        _all.emplace_back(view);
        _free.push_back(view);
    }
    MessageBroker::Default().Subscribe<NavigationContextChange>(*this, [this](const auto&) { OnNavigation(); });
}

void MergeObjectTranspositionBinding::PropertyUpdated(const GridAnimationEvent& batch) {
    if (batch.AnimationCount <= 0 && batch.OnCompleteByIndex.empty()) return;

    // The flights run one after another, and each image shows only while its own flight lasts.
    auto images = std::make_shared<std::vector<MergeItemAnimationView*>>();
    TweenPlan sequence = Tween::Sequence();
    for (int index = 0; index < batch.AnimationCount; ++index) {
        const auto flight = batch.TranspositionsByIndex.find(index);
        const auto positions = batch.PositionsByIndex.find(index);
        if (flight == batch.TranspositionsByIndex.end() || positions == batch.PositionsByIndex.end()) continue;
        // With 20 free images, a batch of 25 complete flights shows the first 20, about 2.9
        // seconds at 0.145 each, and still runs all its actions.
        if (_free.empty()) break; // a batch larger than the pool lands without the rest of its images

        MergeItemAnimationView* image = _free.front();
        _free.pop_front();
        images->push_back(image);
        const auto [from, to] = positions->second;
        image->SetupItemForAnimation(from, AnimationDuration);
        const Sprite sprite = BoardSpriteFor(flight->second.IconPath);
        if (sprite) image->SetImage(sprite);

        // Pooled images keep the sprite of their last flight. Without a new sprite the image stays
        // hidden, so no old icon shows, yet its move still takes its time in the sequence.
        const bool isShown = bool(sprite);
        sequence
            .AppendCallback([image, isShown] {
                if (isShown) image->ActivateItem();
            })
            .Append(Tween::Move(image->Object(), {to.x, to.y, 0}, AnimationDuration))
            .AppendCallback([image] { image->DeactivateItem(); });
    }

    // The actions are copied because the batch is only lent for this call, while the sequence ends
    // later. They are not tied to the flights: an index that was skipped or fell past the pool
    // keeps its action.
    std::vector<std::function<void()>> actions;
    for (const auto& [index, action] : batch.OnCompleteByIndex) actions.push_back(action);
    auto finished = std::make_shared<bool>(false);
    sequence.OnComplete([this, images, actions = std::move(actions), finished] {
        // Completion may be asked for again from OnNavigation. A second run would put each image
        // into the pool twice, and two flights would then share one; the flag is shared, so it
        // holds even if the callback is copied.
        if (std::exchange(*finished, true)) return;
        // Images go back before the actions run, so an action that starts a new batch finds them
        // free.
        for (MergeItemAnimationView* image : *images) {
            image->DeactivateItem();
            _free.push_back(image);
        }
        for (const auto& action : actions) {
            if (action) action();
        }
    });
    std::erase_if(_sequences, [](const Tween& tween) { return !tween.IsActive(); });
    _sequences.push_back(sequence.Play(*this));
}

void MergeObjectTranspositionBinding::OnNavigation() {
    // A batch cut short still lands: its images go back to the pool and its cells get their icons back.
    std::vector<Tween> sequences = std::exchange(_sequences, {});
    // The member list was emptied first, so batches started by the actions go into it and do not
    // disturb this loop. The newest batch lands first: with A started before B, B's actions run
    // before A's, and A has the last word on a cell that both touch.
    for (auto tween = sequences.rbegin(); tween != sequences.rend(); ++tween) tween->Complete();
}

void HighlightChildAtIndexBinding::Describe(Fields<HighlightChildAtIndexBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("parent", &HighlightChildAtIndexBinding::Parent);
}

void HighlightChildAtIndexBinding::OnCreated() {
    MakeCursor();
}

// Called at creation and again on updates, since the handle goes empty when a cell is destroyed
// with the cursor inside it. A missing template is also looked for again each time, but reported
// once.
bool HighlightChildAtIndexBinding::MakeCursor() {
    if (_cursor) return true;
    const Template cursor = GetEngine().GetTemplates().Find(CursorTemplate);
    if (!cursor) {
        if (!std::exchange(_reported, true))
            BoardBindingsLog.Fatal("HighlightChildAtIndexBinding expects the template {}", CursorTemplate);
        return false;
    }
    _cursor = &cursor.Instantiate(&Object());
    Park();
    return true;
}

// Takes the cursor back under this object first, out of a cell that may be destroyed, and only
// then sets the world position, which a change of parent could otherwise shift.
void HighlightChildAtIndexBinding::Park() {
    _cursor->SetParent(&Object());
    _cursor->SetPosition(CursorParking);
    _cursor->SetActive(false);
}

void HighlightChildAtIndexBinding::PropertyUpdated(int index) {
    // The cursor lives inside the selected cell, so it follows it through every layout; a list that rebuilds its
    // cells takes it along, and it is made again.
    if (!Parent || !MakeCursor()) return;
    if (index < 0) {
        Park();
        return;
    }
    if (index >= std::ssize(Parent->Children())) return;
    GameObject* child = Parent->Children()[index];
    // A parked cursor is a child of this object, so if Parent is the same object the index can
    // point at the cursor itself, which must not become its own parent.
    if (child == _cursor.Get()) return;
    _cursor->SetParent(child);
    _cursor->SetLocalPosition({0, 0, 0});
    _cursor->SetActive(true);
}

void GridLayoutSizeBinding::Describe(Fields<GridLayoutSizeBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("layoutConstraintType", &GridLayoutSizeBinding::LayoutConstraintType);
}

void GridLayoutSizeBinding::OnCreated() {
    _layout = &Own<GridLayout>();
    _layout->SetConstraint(LayoutConstraintType);
}

void GridLayoutSizeBinding::PropertyUpdated(int count) {
    if (_layout) _layout->SetConstraintCount(count);
}

void GridPositionBinding::Describe(Fields<GridPositionBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("useWorldPosition", &GridPositionBinding::UseWorldPosition)
        .Field("gridDepth", &GridPositionBinding::GridDepth);
}

void GridPositionBinding::OnCreated() {
    if (const RectTransform* rect = Object().Rect()) _size = rect->Size();
}

void GridPositionBinding::PropertyUpdated(const GridCoordinates& coordinates) {
    // For a size of 100 by 80, cell (2, 3) lands at x 200 and y 240, with GridDepth as z.
    const glm::vec3 place{_size.x * float(coordinates.X), _size.y * float(coordinates.Y), GridDepth};
    UseWorldPosition ? Object().SetPosition(place) : Object().SetLocalPosition(place);
}

void MergeRowUnlockPositionSizeBinding::OnCreated() {
    const GameObject* parent = Object().Parent();
    if (parent && parent->Rect()) _rowHeight = parent->Rect()->Size().y / UnlockRowsPerParent;
}

void MergeStorageBinding::Describe(Fields<MergeStorageBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("resourceIcon", &MergeStorageBinding::ResourceIconImage)
        .Field("unlockCost", &MergeStorageBinding::UnlockCost)
        .Field("unlockButton", &MergeStorageBinding::UnlockButton)
        .Field("itemFull", &MergeStorageBinding::ItemFull)
        .Field("itemNotFull", &MergeStorageBinding::ItemNotFull)
        .Field("layoutGroup", &MergeStorageBinding::LayoutGroup)
        .Field("parentLayoutElement", &MergeStorageBinding::ParentLayoutElement)
        .Field("scrollRect", &MergeStorageBinding::ScrollRect)
        .Field("maxRowCounts", &MergeStorageBinding::MaxRowCounts);
}

void MergeStorageBinding::OnCreated() {
    // A row counts its gap too: cells 90 high with a gap of 10 give 100. Without a layout group it
    // stays 0, and so does the panel's minimum height.
    if (LayoutGroup) _rowHeight = LayoutGroup->CellSize().y + LayoutGroup->Gap().y;
}

// The five values are matched by name, so a property renamed in the view model must be renamed
// here too; the compiler cannot notice a mismatch.
void MergeStorageBinding::Bind(BindingSet& set) {
    set.Value<std::string>("ResourceIcon", [this](const std::string& key) { OnResourceIconChanged(key); },
                           {.CanBeNull = true});
    set.Value<std::string>("CostToUnlock", [this](const std::string& text) { OnCostToUnlockChanged(text); },
                           {.CanBeNull = true});
    set.Value("IsGridFull", this, &MergeStorageBinding::OnIsGridFullChanged);
    set.Value("ItemCounts", this, &MergeStorageBinding::OnItemCountsChanged);
    set.Value("CanAffordToUnlock", this, &MergeStorageBinding::OnCanAffordToUnlockChanged);
}

void MergeStorageBinding::OnResourceIconChanged(const std::string& key) {
    if (key.empty() || !ResourceIconImage) return;
    if (const Sprite sprite = BoardSpriteFor(key)) ResourceIconImage->SetSprite(sprite);
}

void MergeStorageBinding::OnCostToUnlockChanged(const std::string& text) {
    if (UnlockCost) UnlockCost->SetText(text);
}

void MergeStorageBinding::OnIsGridFullChanged(bool isFull) {
    if (ItemFull) ItemFull->SetActive(isFull);
    if (ItemNotFull) ItemNotFull->SetActive(!isFull);
}

void MergeStorageBinding::OnItemCountsChanged(int count) {
    const int columns = LayoutGroup ? std::max(1, LayoutGroup->ConstraintCount()) : 1;
    // Dividing as double lets ceil count a part-filled row: 9 items in 4 columns are 2.25, so 3
    // rows, where integer division would give 2. With MaxRowCounts at 2 that scrolls and the
    // height stops at two rows, while 8 items fit without scrolling.
    const int rows = int(std::ceil(double(count) / double(columns)));
    const bool scrolls = rows > MaxRowCounts;
    if (ScrollRect) {
        ScrollRect->SetEnabled(scrolls);
        if (ScrollRect->Scrollbar) ScrollRect->Scrollbar->Object().SetActive(scrolls);
    }
    if (ParentLayoutElement && ParentLayoutElement->Rect())
        ParentLayoutElement->Rect()->SetMinHeight(float(std::min(rows, MaxRowCounts)) * _rowHeight);
}

void MergeStorageBinding::OnCanAffordToUnlockChanged(bool canAfford) {
    if (UnlockButton) UnlockButton->SetInteractable(canAfford);
}

void MergeStorageItemBinding::Describe(Fields<MergeStorageItemBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("mergeIcon", &MergeStorageItemBinding::MergeIcon)
        .Field("container", &MergeStorageItemBinding::Container);
}

void MergeStorageItemBinding::Bind(BindingSet& set) {
    set.Value<std::string>("MergeItemImagePath",
                           [this](const std::string& key) {
                               if (key.empty() || !MergeIcon) return;
                               // The old icon stays when there is no new sprite, so an empty slot
                               // is hidden through Container by HasMergeObject, not by clearing
                               // the image.
                               if (const Sprite sprite = BoardSpriteFor(key)) MergeIcon->SetSprite(sprite);
                           },
                           {.CanBeNull = true});
    set.Value<bool>("HasMergeObject", [this](bool has) {
        if (Container) Container->SetActive(has);
    });
}

} // namespace vallowyn
