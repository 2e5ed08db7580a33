// The board's own bindings: the flights of objects across the board, the cursor on the selected cell, the grid's
// layout, and the storage panel with its slots.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "contracts/merge/MergeDefinitions.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Sprite.h"
#include "engine/motion/Tween.h"
#include "engine/render/Picture.h"
#include "merge/screens/BoardModels.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class CanvasGroup;
class Control;
class GridLayout;
class Image;
class Label;
class ScrollView;

// The sprite of an art key for the board and its cells; none for an empty key or before the loader is there.
Sprite BoardSpriteFor(const std::string& key);

// One pooled flight image.
class MergeItemAnimationView final : public Component {
public:
    static void Describe(Fields<MergeItemAnimationView>& fields);

    void SetupItemForAnimation(glm::vec2 startPosition, float animationDuration);
    void SetImage(const Sprite& sprite);
    void DeactivateItem();
    void ActivateItem();
    // Hides the image after so many seconds of game time.
    void DelayedDisable(float seconds);

    Handle<Image> ImageComponent;
    Handle<CanvasGroup> Group;

private:
    void OnDisabled() override { DeactivateItem(); }

    SubscriptionGroup _delayed{*this};
};

// Plays a batch of flights one after another with pooled images. Each image shows only while it flies, and the
// batch's actions run once the last has landed, or at once when the player navigates away.
class MergeObjectTranspositionBinding final : public PropertyBinding<GridAnimationEvent> {
public:
    static constexpr float AnimationDuration = 0.145f;

    static void Describe(Fields<MergeObjectTranspositionBinding>& fields);

    // Brings every batch that is still flying to its end.
    void OnNavigation();

    Handle<GameObject> Container;
    std::string ItemTemplate;
    int ItemPoolSize = 20;

    // For tests: the images that are free now.
    std::size_t FreeImages() const { return _free.size(); }

private:
    void OnCreated() override;
    void PropertyUpdated(const GridAnimationEvent& batch) override;

    std::deque<MergeItemAnimationView*> _free;
    std::vector<Handle<MergeItemAnimationView>> _all;
    std::vector<Tween> _sequences;
};

// Puts a cursor over the child of a parent whose index it is given, and parks it out of sight for -1.
class HighlightChildAtIndexBinding final : public PropertyBinding<int> {
public:
    static constexpr const char* CursorTemplate = "Board/SelectedCursor";

    HighlightChildAtIndexBinding() { SuppressFirstUpdate = true; }

    static void Describe(Fields<HighlightChildAtIndexBinding>& fields);

    Handle<GameObject> Parent;

private:
    void OnCreated() override;
    void PropertyUpdated(int index) override;
    bool MakeCursor();
    void Park();

    Handle<GameObject> _cursor;
    bool _reported = false;
};

// Gives the grid layout of its object as many columns (or rows) as it is told.
class GridLayoutSizeBinding final : public PropertyBinding<int> {
public:
    static void Describe(Fields<GridLayoutSizeBinding>& fields);

    GridConstraint LayoutConstraintType = GridConstraint::FixedColumnCount;

private:
    void OnCreated() override;
    void PropertyUpdated(int count) override;

    Handle<GridLayout> _layout;
};

// Places its object at a cell's coordinates, in steps of its own size.
class GridPositionBinding final : public PropertyBinding<GridCoordinates> {
public:
    static void Describe(Fields<GridPositionBinding>& fields);

    bool UseWorldPosition = false;
    float GridDepth = 0;

private:
    void OnCreated() override;
    void PropertyUpdated(const GridCoordinates& coordinates) override;

    glm::vec2 _size{0};
};

// Holds the row height of the unlock-row control: an eighth of its parent.
class MergeRowUnlockPositionSizeBinding final : public PropertyBinding<std::shared_ptr<MergeGridCellItem>> {
public:
    MergeRowUnlockPositionSizeBinding() { CanBeNull = true; }

private:
    void OnCreated() override;
    void PropertyUpdated(Parameter) override {}

    float _rowHeight = 0;
};

// Draws the storage panel: its unlock button, whether the board is full, and a height of at most so many rows, past
// which it scrolls.
class MergeStorageBinding final : public PropertyBinding<int> {
public:
    static void Describe(Fields<MergeStorageBinding>& fields);

    void Bind(BindingSet& set) override;

    void OnResourceIconChanged(const std::string& key);
    void OnCostToUnlockChanged(const std::string& text);
    void OnIsGridFullChanged(bool isFull);
    void OnItemCountsChanged(int count);
    void OnCanAffordToUnlockChanged(bool canAfford);

    Handle<Image> ResourceIconImage;
    Handle<Label> UnlockCost;
    Handle<Control> UnlockButton;
    Handle<GameObject> ItemFull;
    Handle<GameObject> ItemNotFull;
    Handle<GridLayout> LayoutGroup;
    Handle<GameObject> ParentLayoutElement;
    Handle<ScrollView> ScrollRect;
    int MaxRowCounts = 2;

private:
    void OnCreated() override;
    void PropertyUpdated(int) override {}

    float _rowHeight = 0;
};

// Draws one storage slot.
class MergeStorageItemBinding final : public PropertyBinding<int> {
public:
    static void Describe(Fields<MergeStorageItemBinding>& fields);

    void Bind(BindingSet& set) override;

    Handle<Image> MergeIcon;
    Handle<GameObject> Container;

private:
    void PropertyUpdated(int) override {}
};

} // namespace vallowyn
