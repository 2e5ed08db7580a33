#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class GameObject;
struct PlantableModel;

// What a node asks of the view model of the plantable that grows on it.
class INodePlantableViewModel {
public:
    virtual ~INodePlantableViewModel() = default;

    virtual void SetSelected(bool selected) = 0;
    // Whether the harvest bubble holds a yield that a tap would collect.
    virtual bool IsYieldable() const = 0;
    virtual void BubbleClicked() = 0;
    virtual void PlantableClicked() = 0;
    // Plays the growth of a plantable that has only just been planted.
    virtual void TriggerLevelUp() = 0;
};

// The part of a spawned plantable view that takes the node's scale and turn, and plays its reveal.
class ISpawnContainer {
public:
    virtual ~ISpawnContainer() = default;

    virtual GameObject& ContainerTarget() = 0;
    virtual void PlayReveal() = 0;
};

// Makes the view models of the plantables that grow on nodes. The plantables' floor fills it in when its tags are
// registered; a node whose maker is missing shows its ground alone.
struct NodeContentMakers {
    // Given null when the plantable service does not know the node's plantable.
    std::function<ViewModelPtr(std::shared_ptr<PlantableModel>)> Plantable;

    static NodeContentMakers& Shared();
};

} // namespace vallowyn
