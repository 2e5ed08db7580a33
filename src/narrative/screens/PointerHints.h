#pragma once

#include <vector>

#include "base/async/Task.h"
#include "contracts/narrative/NarrativeAction.h"
#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "engine/templates/Template.h"

namespace vallowyn {

// The hand that shows the player what to do on the merge board: it drags an object onto its partner, rests on a cell
// to be tapped, or bobs over a cell to be selected. The cells are the children, in index order, of the board's object
// tagged "MergeCellsParent".
class DynamicPointerSwipeView final : public Component {
public:
    static constexpr const char* MergeParentTag = "MergeCellsParent";

    static void Describe(Fields<DynamicPointerSwipeView>& fields);

    void Initialize(const std::vector<int>& moCellIndexes, MergeHintType mergeHintType);
    void StartMergeDragHintAnimation(glm::vec3 from, glm::vec3 to);
    void StartTapHintAnimation(glm::vec3 startPosition);
    void StartSelectHintAnimation(glm::vec3 startPosition);

    // The hand points from just below where it rests, so that the finger's tip is on the cell.
    glm::vec3 PointerOffset{0, -80, 0};

private:
    void OnDestroyed() override { _pointerSequence.Kill(); }
    glm::vec3 CellPosition(int index) const;
    void ShowPointer(bool showsPointer);

    Tween _pointerSequence;
    Handle<GameObject> _parent;
    Handle<GameObject> _pointer;
    Handle<GameObject> _tapHand;
    Handle<CanvasGroup> _canvasGroup;
};

// Part of a hint that a step places: while it is enabled, an overlay that holds the player's touches lies beside it.
class PointerSwipeView final : public Component {
public:
    static void Describe(Fields<PointerSwipeView>& fields);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    Task<> SpawnBlocker();

    Template _blockUITemplate;
    Handle<GameObject> _spawnedBlocker;
};

} // namespace vallowyn
