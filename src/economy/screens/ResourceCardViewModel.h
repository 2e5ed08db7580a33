#pragma once

#include <map>
#include <string>

#include "contracts/economy/ResourceAnimationEvent.h"
#include "engine/scene/GameObject.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class Animator;
class IResourceService;

// What an acquired-currency card shows: which resource, and how much of it came in.
struct ResourceCardViewModelData {
    std::string Id; // the resource
    double AcquiredAmount = 0;
};

// A card that shows an amount of one currency, as the messages of the inbox hand them out.
class ResourceCardViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<ResourceCardViewModel>& fields);

    void Set(const ResourceCardViewModelData& data);

    StringProperty AcquiredAmount;
    StringProperty Icon;
    IntProperty CardTypeIndex;

private:
    void Register(ServiceContainer& services) override;

    IResourceService* _resources = nullptr;
};

// Loops an animation for as long as anybody has asked for it: "Start" when the first asks, "Stop" when the last lets
// go. It hears only requests for resources that match its tag expression.
class ResourceAnimation final : public Component {
public:
    static void Describe(Fields<ResourceAnimation>& fields);

private:
    enum class State { Idle, Started };

    void OnEnabled() override;
    void OnDisabled() override { _subscriptions.Clear(); }
    void OnRequest(const ResourceAnimationEvent& request);

    Handle<Animator> _animator;
    std::string _resourceTagExpression;
    State _state = State::Idle;
    std::map<const void*, ResourceAnimationEvent> _requests; // by caller
    SubscriptionGroup _subscriptions{*this};
};

} // namespace vallowyn
