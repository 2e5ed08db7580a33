#pragma once

#include <string>

#include "contracts/animals/IAnimalService.h"
#include "engine/scene/Handle.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class AnimationPool;

// Presents every animal that the player collects while it is in the scene: the island comes to the front, its
// interface hides, the camera flies in to the animal, the reveal plays, and all goes back. Each animal takes a turn
// of the UI queue, and every turn is ended, whatever happens to the presentation or to the watcher.
class AnimalRevealWatchViewModel final : public ViewModelBase {
public:
    static constexpr float CloseLensSize = 3;
    static constexpr float WideLensSize = 6;
    static constexpr float ZoomSeconds = 0.75F;

    static void Describe(Fields<AnimalRevealWatchViewModel>& fields);

    void OnNewAnimalNotificationEvent(const NewAnimalNotificationEvent& event);

    // Reports the reveal's tags and ends its turn. It needs no watcher, since the turn may outlive it.
    static void OnAnimalRevealFinished(const std::string& animalId);

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void Reveal(const std::string& animalId);

    Handle<AnimationPool> _animationPool;
    IAnimalService* _animalService = nullptr;
};

using AnimalRevealWatchView = View<AnimalRevealWatchViewModel>;

} // namespace vallowyn
