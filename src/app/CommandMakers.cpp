/*
 * Connects features that don't include each other: a shared slot holds a function, and the
 * function filled in here makes the concrete command or card. Callers see only CommandPtr or
 * ViewModelPtr, so this is where the concrete types are known. The lambdas capture nothing and so
 * depend on no run; they stay valid across restarts. Registering again just replaces them with
 * equal ones.
 */
#include "app/CommandMakers.h"

#include <memory>

#include "animals/screens/AnimalCommands.h"
#include "contracts/animals/AnimalStagingMakers.h"
#include "contracts/island/NodeFocusMaker.h"
#include "core/rewards/RewardType.h"
#include "economy/screens/ResourceCardViewModel.h"
#include "island_view/camera/FocusAndZoomNodeCommand.h"
#include "merge/screens/MergeChainItems.h"
#include "store_ui/cards/RewardBoxCardViewModel.h"
#include "ui/widgets/BaseAnimalCardViewModel.h"
#include "ui/widgets/RewardCardMaker.h"

namespace vallowyn {

void RegisterCommandMakers() {
    NodeFocusMaker::Shared() = [](const std::string& nodeId, FocusTarget target, float lensSize, float seconds,
                                  bool canMoveCamera) -> CommandPtr {
        return std::make_shared<FocusAndZoomNodeCommand>(nodeId, target, lensSize, seconds, canMoveCamera);
    };
    AnimalStagingMakers& animals = AnimalStagingMakers::Shared();
    animals.FocusAndZoom = [](const std::string& animalId, FocusTarget target, float lensSize,
                              float seconds) -> CommandPtr {
        return std::make_shared<FocusAndZoomAnimalCommand>(animalId, target, lensSize, seconds);
    };
    // The animal is taken by value and moved on, so the maker keeps no share of the model once the
    // command is made.
    animals.Celebrate = [](std::shared_ptr<AnimalModel> animal, bool waitForAnimation,
                           const std::string& sfxPath) -> CommandPtr {
        return std::make_shared<TriggerAnimalCelebrationCommand>(std::move(animal), waitForAnimation, sfxPath);
    };
    // Turns a reward into the card that shows it, carrying over its id and amount: a Resource
    // reward with Quantity 5 becomes a ResourceCardViewModel with AcquiredAmount 5.
    RewardCardMaker::Shared() = [](const Reward& reward) -> ViewModelPtr {
        ViewModelPtr card;
        switch (reward.Type) {
        case RewardType::Resource:
            card = MakeViewModelFrom<ResourceCardViewModel>(
                ResourceCardViewModelData{.Id = reward.Id, .AcquiredAmount = reward.Quantity});
            break;
        case RewardType::MergeObject:
            card = MakeViewModelFrom<MergeObjectCardViewModel>(
                MergeObjectCardViewModelData{.Id = reward.Id, .AcquiredAmount = reward.Quantity});
            break;
        case RewardType::RewardBox: {
            RewardBoxCardViewModelData data;
            data.Id = reward.Id;
            data.AcquiredAmount = reward.Quantity;
            card = MakeViewModelFrom<RewardBoxCardViewModel>(data);
            break;
        }
        case RewardType::AnimalCard: {
            BaseAnimalCardViewModelData data;
            data.Id = reward.Id;
            data.AcquiredAmount = reward.Quantity;
            card = MakeViewModelFrom<BaseAnimalCardViewModel>(data);
            break;
        }
        // A reward type without a card gives null, so callers must check the result. A new type
        // that should be shown needs its own case above.
        default: return nullptr;
        }
        // The key names the kind of reward and not the single one, so two Resource rewards with
        // different ids get the same key. Each case that reaches this line has set the card.
        card->SetKey(std::string(EnumName(reward.Type)));
        return card;
    };
}

} // namespace vallowyn
