// The stacks on which objects wait for room. Each reads: wildcards, what tasks need, and then the rest, newest first.

#include "merge/board/MergeService.h"

#include <algorithm>
#include <utility>

#include "contracts/progression/ITaskChainService.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

// The stack is chosen by the definition's Type, and the place is worked out before the insertion,
// from what already waits there. Only the id is kept, so an object that leaves the stack later is
// created anew.
void MergeService::AddToOverflowStack(const MergeObjectDefinition& definition, RewardContext context) {
    OverflowStack& stack = _model->GetOverflowStack(definition.Type);
    stack.insert(FindPlaceInStack(stack, definition), definition.Id);
    _model->OverflowStacksChanged.Raise();
    _telemetry.LogTelemetry(TagEvent::MergeOverflowAdded, {{"id", definition.Id}, {"context", context}});

    for (const std::string& required : _tasks->GetRequiredItemsFromActiveTasks()) {
        if (_catalog.Find(required) && std::ranges::find(stack, required) != stack.end()) {
            Report(TagEvent::MergeOverflowHasRequiredTaskItem, definition.Id);
        }
    }
}

OverflowStack::const_iterator MergeService::FindPlaceInStack(const OverflowStack& stack,
                                                             const MergeObjectDefinition& definition) const {
    if (definition.IsWildCard) return stack.begin();
    // base() turns the reverse hit into the position just after the last wildcard, or into begin()
    // if there is none. The newcomer's own need is not consulted, because the spot between needed
    // ids and the rest suits both: with [wildcard, a, b] and only a needed, c gives [wildcard, a,
    // c, b].
    const auto afterLastWildCard = std::find(stack.rbegin(), stack.rend(), _catalog.WildCardId()).base();
    return std::find_if_not(afterLastWildCard, stack.end(),
                            [this](const std::string& id) { return IsNeededByTask(id); });
}

ServiceResponse<bool> MergeService::AddToFirstOverflowStack(const std::string& definitionId, RewardContext) {
    const MergeObjectDefinitionPtr definition = _catalog.Find(definitionId);
    if (!definition) return Ok(false);

    // Goes ahead of everything, wildcards included, so it is the next id that
    // RemoveFirstOverflowStack takes.
    _model->GetOverflowStack(definition->Type).push_front(definition->Id);
    _model->OverflowStacksChanged.Raise();
    return Ok(true);
}

ServiceResponse<std::string> MergeService::RemoveFirstOverflowStack(MergeType type) {
    OverflowStack& stack = _model->GetOverflowStack(type);
    if (stack.empty()) return Error(ErrorCodes::MergeOverflowStackEmpty);

    // The id is moved out first, since pop_front destroys the element.
    std::string head = std::move(stack.front());
    stack.pop_front();
    _model->OverflowStacksChanged.Raise();
    return Ok(std::move(head));
}

ServiceResponse<std::string> MergeService::PopFirstFromOverflowStack(MergeType type) {
    // Room is checked before the head is taken, so a full board leaves the stack as it was.
    if (AreGridsFull(type)) return Error(ErrorCodes::GridsOutOfSpace);
    const ServiceResponse<std::string> head = RemoveFirstOverflowStack(type);
    if (head.HasError()) return head;

    // The first flag lets a wildcard onto the board instead of straight back onto a stack; the
    // second keeps the object out of the count of new ones.
    AddMergeObjectToGrid(head.Response, RewardContext::None, /*wildCardToGrid=*/true, /*fromOverflowStack=*/true);
    _telemetry.LogTelemetry(TagEvent::MergeOverflowRemoved, {{"Id", head.Response}});
    return head;
}

} // namespace vallowyn
