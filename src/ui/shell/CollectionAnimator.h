#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "base/async/Subscription.h"
#include "engine/templates/Template.h"
#include "ui/shell/CollectionAnimationEvent.h"

namespace vallowyn {

class CollectionAnimationItem;
class IPermissionService;
class IRewardService;
class IToastSystem;
struct RewardAnimationEvent;

// Shows what the player has earned: icons burst out, hover, and fly to their place in the HUD, which pulses.
//
// It finds those places through the application's IScreenEffects. A change of layer ends every flight at once.
class CollectionAnimator final : public Component {
public:
    static void Describe(Fields<CollectionAnimator>& fields);

    // Rewards fly from now on. The services must outlive the component.
    void LoadDependencies(IToastSystem& toasts, const IRewardService& rewards, const ISharedContextUtil& currencies,
                          const IPermissionService& permissions);

    int FreeItemCount() const { return static_cast<int>(_availableItems.size()); }

private:
    using Item = Handle<CollectionAnimationItem>;

    // Where a flight goes: nowhere when no element of the HUD has taken that place.
    struct Destination {
        std::optional<glm::vec2> Point;
        Handle<ScreenPositionTag> Tag;
    };

    void OnCreated() override;

    void HandleAnimationEvent(const CollectionAnimationEvent& event);
    void HandleNavigation(const NavigationContextChange& change);
    std::vector<Item> TakeItems(const CollectionAnimationEvent& event, glm::vec2 start);
    void FlyAtOnce(const Item& item, const Destination& destination);
    void Free(const Item& item);

    Handle<GameObject> _container; // its own object, unless the template names another
    Template _itemTemplate;
    float _userInteractionTimeInSeconds = 0;
    int _poolSize = 0;
    int _maximumItemsPerAnimation = 10;

    std::vector<Item> _instances;
    std::deque<Item> _availableItems;
    SubscriptionGroup _flights{*this};
    Subscription _rewards;
    FocusTarget _focusTarget = FocusTarget::IdleLayer;
};

} // namespace vallowyn
