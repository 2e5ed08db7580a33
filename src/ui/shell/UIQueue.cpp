/*
 * Holds one queue for each UIEventType, indexed by the enum's value, and the lowest value with
 * something waiting goes first. Requests come in over the broker, OnUpdate starts a turn when none
 * is running, and UIFinished ends it. The request whose turn it is stays at the head of its queue
 * until then, so the counts and the duplicate check see it.
 */
#include "ui/shell/UIQueue.h"

#include <exception>
#include <numeric>
#include <string>

#include <fmt/format.h>

#include "base/Log.h"
#include "base/reactive/MessageBroker.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {
namespace {

constexpr Logger UIQueueLog("UIQueue");

std::string AsJson(const UIQueueRequested& request) {
    return fmt::format(R"({{"Type":"{}","Context":"{}","AllowDuplicate":{},"OnStart":{},"State":{}}})",
                       EnumName(request.Type), EnumName(request.Context), request.AllowDuplicate,
                       request.OnStart != nullptr, request.State.has_value());
}

// The view points at the text the state holds or refers to, so it must not outlive that text. A
// null pointer or another type gives nullopt, which equals no text, not even an empty one.
std::optional<std::string_view> TextOf(const std::any& state) {
    if (const auto* text = std::any_cast<std::string>(&state)) return *text;
    if (const auto* view = std::any_cast<std::string_view>(&state)) return *view;
    if (const auto* chars = std::any_cast<const char*>(&state); chars && *chars) return std::string_view(*chars);
    return std::nullopt;
}

} // namespace

int UIQueue::GetQueueCountForUIEventType(UIEventType uiEventType) const {
    const std::deque<Entry>* queue = QueueOf(uiEventType);
    return queue ? static_cast<int>(queue->size()) : 0;
}

bool UIQueue::IsUIEventQueued(UIEventType uiEventType) const {
    return GetQueueCountForUIEventType(uiEventType) > 0;
}

bool UIQueue::IsUIEventQueued(UIEventType uiEventType, std::string_view text) const {
    return AnyQueued(uiEventType, [&](const std::any& queued) { return TextOf(queued) == text; });
}

const std::any* UIQueue::RunningRequest(UIEventType uiEventType) const {
    const std::deque<Entry>* queue = QueueOf(uiEventType);
    // Numbers begin at 1, so a _running of 0 matches no entry. The pointer returned is good only
    // until the request leaves its queue.
    if (!_inProgress || !queue || queue->empty() || queue->front().Number != _running) return nullptr;
    return &queue->front().Request.State;
}

const std::deque<UIQueue::Entry>* UIQueue::QueueOf(UIEventType type) const {
    const auto index = static_cast<std::size_t>(type);
    // Null also while the component is disabled, when there are no queues at all.
    return index < _events.size() ? &_events[index] : nullptr;
}

// A queue that comes back starts afresh: the turn it was in the middle of belonged to requests it has dropped.
void UIQueue::OnEnabled() {
    _events.clear();
    _inProgress = false;
    _running = 0;
    _initiateUiEvent = false;
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<UIQueueRequested>(_disposable,
                                       [this](const UIQueueRequested& request) { OnUIQueueRequest(request); });
    broker.Subscribe<UIFinished>(_disposable, [this](const UIFinished& finished) { OnUIEventFinished(finished); });
    _events.resize(EnumValues<UIEventType>().size());
    // Starts as true, so an empty first frame reports nothing.
    _eventQueueEmptied = true;
}

// What was waiting is dropped without a word: the producers belong to a run that is ending.
void UIQueue::OnDisabled() {
    _events.clear();
    _disposable.Clear();
}

void UIQueue::OnUIQueueRequest(const UIQueueRequested& request) {
    UIQueueLog.Info("UI Queue request: " + AsJson(request));
    std::deque<Entry>& queue = _events.at(static_cast<std::size_t>(request.Type));
    // The running request counts as a duplicate too. A refused request is dropped whole, and its
    // start action is not run. The warning is given only when the head refuses duplicates as well.
    if (!request.AllowDuplicate && !queue.empty()) {
        if (!queue.front().Request.AllowDuplicate)
            UIQueueLog.Warn("Duplicate events for {0} are not allowed in UIQueue", EnumName(request.Type));
        return;
    }
    UIQueueLog.Debug("Event Queued: {0}", EnumName(request.Type));
    queue.push_back({request, ++_arrivals});
}

void UIQueue::OnUpdate(float) {
    if (!_inProgress) StartHighestPriorityUI();
}

void UIQueue::StartHighestPriorityUI() {
    const auto count = std::accumulate(_events.begin(), _events.end(), std::size_t(0),
                                       [](std::size_t sum, const auto& queue) { return sum + queue.size(); });
    // Listeners hear once that the queue has run dry, in the first frame with nothing left to start.
    if (count == 0) {
        // Cleared here rather than at the end of a turn, so it stays true until nothing is left to
        // start.
        _initiateUiEvent = false;
        if (!std::exchange(_eventQueueEmptied, true))
            MessageBroker::Default().Publish(TagsReported(TagEvent::UIQueueDepleted));
        return;
    }
    // Set before the start, since a start action may finish its own request at once and clear this
    // again.
    _inProgress = true;
    _eventQueueEmptied = false;
    for (const std::deque<Entry>& queue : _events) {
        if (queue.empty()) continue;
        // A copy, since the start may finish the request and so remove it.
        const Entry head = queue.front();
        StartRequest(head);
        return;
    }
}

// A start action that fails leaves no presentation to finish the turn, so the queue finishes it itself.
void UIQueue::StartRequest(const Entry& entry) {
    const UIEventType type = entry.Request.Type;
    UIQueueLog.Info("Starting next event: {0}", EnumName(type));
    _running = entry.Number;
    if (entry.Request.OnStart) {
        try {
            entry.Request.OnStart();
        } catch (...) {
            LogException(fmt::format("The start of {} failed", EnumName(type)));
            const std::deque<Entry>* queue = QueueOf(type);
            // The action may have finished its request before it threw. If 7 failed and 8 is now
            // at the head, ending the turn would drop 8 unshown.
            if (_inProgress && queue && !queue->empty() && queue->front().Number == entry.Number) EndTurn(type);
            return;
        }
    }
    // The start action may have ended the queue's own life, and then its members must not be
    // touched.
    if (HasScopeEnded()) return;
    MessageBroker::Default().Publish(UIRequested{type, entry.Request.State});
    _initiateUiEvent = true;
}

void UIQueue::OnUIEventFinished(const UIFinished& finished) {
    const std::deque<Entry>* queue = QueueOf(finished.Type);
    if (!queue || queue->empty()) return;
    EndTurn(finished.Type);
}

// The queue of this kind must not be empty, as pop_front on an empty deque is undefined; both
// callers check. The turn is cleared before the message goes out, and the next one starts in the
// next OnUpdate, not here.
void UIQueue::EndTurn(UIEventType type) {
    _events.at(static_cast<std::size_t>(type)).pop_front();
    UIQueueLog.Info("Event Finished: {0}", EnumName(type));
    _inProgress = false;
    _running = 0;
    MessageBroker::Default().Publish(TagsReported(TagEvent::UIQueueFinished, {EnumName(type)}));
}

} // namespace vallowyn
