/*
 * Publishes a swipe at sorting order 98, leaving it visible and without a loading spinner by
 * default.
 */
#include "contracts/ui/TransitionOptions.h"

#include "base/reactive/MessageBroker.h"

namespace vallowyn {

void PublishRealTreeSwipe(SwipeTransition transition) {
    MessageBroker::Default().Publish(
        ShowSwipeEvent{.SortingLayerOverride = ShowSwipeEvent::RealTreeSortingLayer, .Transition = transition});
}

} // namespace vallowyn
