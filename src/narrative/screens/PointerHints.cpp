/*
 * Points a hand at cells of the merge board and lays an overlay next to an enabled hint.
 * Initialize turns cell indexes into positions through the children of the tagged object, then
 * passes them to one of three starters, which place the hand. The drag and select starters also
 * run an endless tween; both keep it in _pointerSequence, so they kill the previous one first, and
 * destruction kills the last. The overlay is separate: enabling a PointerSwipeView starts a
 * delayed spawn, and disabling it destroys the overlay that was made.
 */
#include "narrative/screens/PointerHints.h"

#include "base/async/Waits.h"
#include "base/reflect/Fields.h"
#include "core/logging/Logger.h"
#include "engine/scene/Scene.h"

namespace vallowyn {
namespace {

constexpr Logger PointerHintsLog("DynamicPointerSwipeView");

// The blocker waits for the hint's layout to settle.
constexpr int BlockerDelayFrames = 2;

} // namespace

// Nothing in this class assigns these three handles itself, so the starters test them before use.
void DynamicPointerSwipeView::Describe(Fields<DynamicPointerSwipeView>& fields) {
    fields.Field("pointer", &DynamicPointerSwipeView::_pointer)
        .Field("tapHand", &DynamicPointerSwipeView::_tapHand)
        .Field("canvasGroup", &DynamicPointerSwipeView::_canvasGroup);
}

void DynamicPointerSwipeView::Initialize(const std::vector<int>& moCellIndexes, MergeHintType mergeHintType) {
    // _parent has to be stored before the switch, because CellPosition reads the board's children
    // through it.
    _parent = GetScene().FindWithTag(MergeParentTag);
    if (!_parent || moCellIndexes.empty()) return PointerHintsLog.Error("There is no merge board cell to point at.");
    switch (mergeHintType) {
    case MergeHintType::TapHint: StartTapHintAnimation(CellPosition(moCellIndexes[0])); break;
    case MergeHintType::SelectHint: StartSelectHintAnimation(CellPosition(moCellIndexes[0])); break;
    default:
        // Every type other than tap and select is treated as a drag. With {4} this logs and stops;
        // with {4, 7, 9} the hand goes from cell 4 to cell 7 and the 9 is ignored.
        if (moCellIndexes.size() < 2) return PointerHintsLog.Error("A drag hint needs two cells.");
        StartMergeDragHintAnimation(CellPosition(moCellIndexes[0]), CellPosition(moCellIndexes[1]));
    }
}

// Needs _parent to be set already. With nine children, indexes 0 to 8 are valid, while -1 and 9
// throw; Initialize lets the exception pass to its caller before any hand is moved.
glm::vec3 DynamicPointerSwipeView::CellPosition(int index) const {
    const auto& cells = _parent->Children();
    if (index < 0 || index >= std::ssize(cells))
        throw std::out_of_range("The board has no cell " + std::to_string(index));
    return cells[static_cast<std::size_t>(index)]->Position();
}

// Shows one hand and hides the other, so the two are not seen together.
void DynamicPointerSwipeView::ShowPointer(bool showsPointer) {
    if (_pointer) _pointer->SetActive(showsPointer);
    if (_tapHand) _tapHand->SetActive(!showsPointer);
}

// Grows in, rests, glides onto the partner and fades, again and again: 1.8 seconds a round.
void DynamicPointerSwipeView::StartMergeDragHintAnimation(glm::vec3 from, glm::vec3 to) {
    ShowPointer(true);
    if (!_pointer || !_canvasGroup) return;
    _pointerSequence.Kill();
    // With the default offset, a cell at (200, 300, 0) puts the hand at (200, 220, 0).
    _pointer->SetPosition(from + PointerOffset);
    // The three steps of zero length reset position, scale and alpha at the start of every round.
    // The scale then settles from 1.2 to 1.0 by 0.3 s, the rest lasts until 0.5, the glide until
    // 1.3 and the fade until 1.8.
    _pointerSequence = Tween::Sequence()
                           .Append(Tween::Move(*_pointer, from + PointerOffset, 0))
                           .Append(Tween::Scale(*_pointer, 1.2f, 0))
                           .Append(Tween::Fade(*_canvasGroup, 0.5f, 0))
                           .Append(Tween::Scale(*_pointer, 1.0f, 0.3f))
                           .Join(Tween::Fade(*_canvasGroup, 1, 0.3f))
                           .AppendInterval(0.2f)
                           .Append(Tween::Move(*_pointer, to + PointerOffset, 0.8f))
                           .Append(Tween::Fade(*_canvasGroup, 0, 0.5f))
                           .SetLoops(TweenPlan::Forever, LoopMode::Restart)
                           .Play(*this);
}

// The tap hand's own motion is in its template.
void DynamicPointerSwipeView::StartTapHintAnimation(glm::vec3 startPosition) {
    ShowPointer(false);
    if (_tapHand) _tapHand->SetPosition(startPosition + PointerOffset);
}

void DynamicPointerSwipeView::StartSelectHintAnimation(glm::vec3 startPosition) {
    _pointerSequence.Kill();
    ShowPointer(true);
    if (_pointer) {
        const glm::vec3 rest = startPosition + PointerOffset;
        _pointer->SetPosition(rest);
        // Up 30 units and back takes 1.6 seconds. The round ends where it began, so restarting the
        // loop causes no jump.
        _pointerSequence = Tween::Sequence()
                               .Append(Tween::Move(*_pointer, rest + glm::vec3(0, 30, 0), 0.8f))
                               .Append(Tween::Move(*_pointer, rest, 0.8f))
                               .SetLoops(TweenPlan::Forever, LoopMode::Restart)
                               .Play(*this);
    }
    if (_tapHand) _tapHand->SetPosition(startPosition + PointerOffset);
}

void PointerSwipeView::Describe(Fields<PointerSwipeView>& fields) {
    fields.Field("blockUITemplate", &PointerSwipeView::_blockUITemplate);
}

void PointerSwipeView::OnEnabled() {
    // Detached because OnEnabled can't wait for the frames that SpawnBlocker lets pass.
    if (_blockUITemplate) SpawnBlocker().Detach();
}

void PointerSwipeView::OnDisabled() {
    if (_spawnedBlocker) _spawnedBlocker->Destroy();
}

// The wait belongs to the hint, not to its being enabled: a hint switched off meanwhile still gets its blocker.
Task<> PointerSwipeView::SpawnBlocker() {
    co_await DelayFrames(BlockerDelayFrames);
    // The parent is read after the wait, so a hint that was moved in those frames uses its new
    // parent.
    GameObject* parent = Object().Parent();
    if (!parent) co_return;
    GameObject& blocker = _blockUITemplate.Instantiate(parent);
    // The overlay is made under the hint's parent and then lifted one level with its placement
    // kept, which makes it a sibling of that parent. A parent without a parent of its own keeps
    // the overlay as its child.
    if (GameObject* grandparent = parent->Parent()) blocker.SetParent(grandparent, Keep::WorldPlacement);
    _spawnedBlocker = blocker;
}

} // namespace vallowyn
