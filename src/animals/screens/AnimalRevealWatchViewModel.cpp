/*
 * Turns the news of a collected animal into a queued presentation on the island. The notification
 * only asks the UI queue for a turn; when the turn comes, Reveal builds a chain of commands and
 * runs it. The end of the chain, a failure to build it and a watcher that has gone all lead to
 * OnAnimalRevealFinished, which gives the turn back. A path that skipped it would leave the queue
 * waiting.
 */
#include "animals/screens/AnimalRevealWatchViewModel.h"

#include <memory>
#include <vector>

#include "animals/screens/AnimalCommands.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationCommands.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/commands/CombinedCommand.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "ui/shell/AnimationPool.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

constexpr Logger AnimalRevealWatchViewModelLog("AnimalRevealWatchViewModel");

// Only the step into the collection counts: Available to Collected is true, while a repeated
// Collected to Collected is false and brings no second reveal.
bool IsNewlyCollected(const NewAnimalNotificationEvent& event) {
    const bool wasAbsent =
        event.OldState == AnimalAvailability::Unavailable || event.OldState == AnimalAvailability::Available;
    return wasAbsent && event.NewState == AnimalAvailability::Collected;
}

} // namespace

void AnimalRevealWatchViewModel::Describe(Fields<AnimalRevealWatchViewModel>& fields) {
    fields.Base<ViewModelBase>();
}

void AnimalRevealWatchViewModel::Register(ServiceContainer& services) {
    _animalService = &services.Require<IAnimalService>();
    // The pool may not be there yet, so Reveal looks it up again when this finds none.
    _animationPool = ServiceLocator::Get<AnimationPool>();
}

void AnimalRevealWatchViewModel::Initialize(const UserReadGuard&) {
    MessageBroker::Default().Subscribe<NewAnimalNotificationEvent>(
        *this, [this](const NewAnimalNotificationEvent& event) { OnNewAnimalNotificationEvent(event); });
}

void AnimalRevealWatchViewModel::OnNewAnimalNotificationEvent(const NewAnimalNotificationEvent& event) {
    if (!IsNewlyCollected(event)) return;
    // Copied because the turn can start long after the event, which is only a reference here, has
    // gone.
    const std::string animalId = event.AnimalDefinitionId;
    // The turn may come after the watcher has gone; then it is ended without a presentation.
    auto start = [lifetime = WatchScope(), this, animalId] {
        if (lifetime.IsAlive()) {
            // The captured this may be used only in this branch; the other one calls a static
            // method and touches no member.
            Reveal(animalId);
        } else {
            OnAnimalRevealFinished(animalId);
        }
    };
    // Duplicates are allowed because two animals collected in a row ask for the same type, and
    // each needs its own turn.
    MessageBroker::Default().Publish(UIQueueRequested{.Type = UIEventType::AnimalReveal,
                                                      .Context = RewardContext::None,
                                                      .AllowDuplicate = true,
                                                      .OnStart = std::move(start),
                                                      .State = animalId});
}

void AnimalRevealWatchViewModel::Reveal(const std::string& animalId) {
    std::shared_ptr<CombinedCommand> chain;
    try {
        const auto animal = _animalService->GetAnimal(animalId);
        // Checked before any step is built, so an unknown animal does not move the camera or hide
        // the interface.
        if (animal.HasError()) throw std::runtime_error("There is no animal " + animalId + " to reveal.");
        if (!_animationPool) _animationPool = ServiceLocator::Get<AnimationPool>();
        // The last steps undo the first ones: canvas off and on, lens 3 and back to 6, navigation
        // forced and completed. A step added between them must not fail, or the interface may stay
        // hidden. If the camera reports on time, the three animal steps take about 1.5, 5 and 1.5
        // seconds.
        chain = CombinedCommand::Of({
            std::make_shared<ForceNavigationChangeCommand>(FocusTarget::IdleLayer, true),
            std::make_shared<SetActiveCanvasCommand>(false, IdleLayerSearchType::ByIdleTag),
            std::make_shared<FocusAndZoomAnimalCommand>(animalId, FocusTarget::IdleLayer, CloseLensSize, ZoomSeconds),
            std::make_shared<TriggerAnimalRevealCommand>(_animationPool.Get(), animalId),
            std::make_shared<FocusAndZoomAnimalCommand>(animalId, FocusTarget::IdleLayer, WideLensSize, ZoomSeconds),
            std::make_shared<SetActiveCanvasCommand>(true, IdleLayerSearchType::ByIdleTag),
            std::make_shared<ForceNavigationCompleteCommand>(FocusTarget::IdleLayer),
        });
    } catch (const std::exception& failure) {
        AnimalRevealWatchViewModelLog.Warn("The reveal of {} cannot be staged: {}", animalId, failure.what());
        OnAnimalRevealFinished(animalId);
        return;
    }
    // Attached before Execute, since a chain whose steps finish at once could be over when that
    // call returns. It captures the id alone and so does not need the watcher.
    chain->IfFinishing([animalId] { OnAnimalRevealFinished(animalId); });
    chain->Execute();
}

void AnimalRevealWatchViewModel::OnAnimalRevealFinished(const std::string& animalId) {
    MessageBroker& broker = MessageBroker::Default();
    // Tags go out before the turn ends, so they are reported before the queue can start the next
    // presentation.
    broker.Publish(TagsReportedEvent::TagsReported(TagEvent::AnimalAnimationComplete, {animalId, "AnimalReveal"}));
    broker.Publish(UIFinished{.Type = UIEventType::AnimalReveal});
}

} // namespace vallowyn
