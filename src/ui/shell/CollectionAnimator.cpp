#include "ui/shell/CollectionAnimator.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "base/text/Numbers.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/IToastSystem.h"
#include "contracts/ui/RewardAnimationEvent.h"
#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/shell/CollectionAnimationItem.h"

namespace vallowyn {
namespace {

// The stages of a flight, in seconds.
constexpr float Appearing = 0.1f;
constexpr float BetweenIcons = 0.12f;
constexpr float Hovering = 0.5f;
constexpr float Flying = 0.5f;
constexpr float Vanishing = 0.05f;
constexpr float Landing = 0.1f;
constexpr float VanishingWhenTapped = 0.1f;
constexpr float LandingWhenTapped = 0.3f;

constexpr glm::vec2 WidestScatter{50, 100};

TweenPlan Appear(CollectionAnimationItem& item, glm::vec2 start) {
    Random& random = Random::Shared();
    const glm::vec2 scatter{random.Between(1.f, WidestScatter.x), random.Between(1.f, WidestScatter.y)};
    return Tween::Fade(item.GetCanvasGroup(), 1, Appearing)
        .Join(Tween::Move(item.Object(), {start + scatter, 0}, Appearing));
}

// An icon with nowhere to go fades where it is, in the time it would have flown: the origin of the canvas is the
// middle of the screen, where it would seem to hang.
TweenPlan Fly(CollectionAnimationItem& item, std::optional<glm::vec2> end, Ease ease, float vanishing) {
    if (!end) return Tween::Fade(item.GetCanvasGroup(), 0, Flying + vanishing);
    return Tween::Move(item.Object(), {*end, 0}, Flying)
        .SetEase(ease)
        .Append(Tween::Fade(item.GetCanvasGroup(), 0, vanishing));
}

TweenPlan Welcome(Handle<ScreenPositionTag> tag, bool pulses) {
    const auto welcome = [=] {
        if (tag) tag->PlayCollectionAnimation();
        if (tag && pulses) tag->Pulse();
    };
    return Tween::Sequence().AppendCallback(welcome).AppendInterval(tag && pulses ? ScreenPositionTag::PulseSeconds
                                                                                  : 0);
}

TweenPlan Sound(std::string eventName) {
    return Tween::Sequence().AppendCallback([eventName = std::move(eventName)] { PlaySound(eventName); });
}

} // namespace

void CollectionAnimator::Describe(Fields<CollectionAnimator>& fields) {
    fields.Field("container", &CollectionAnimator::_container)
        .Field("itemTemplate", &CollectionAnimator::_itemTemplate)
        .Field("userInteractionTimeInSeconds", &CollectionAnimator::_userInteractionTimeInSeconds)
        .Field("poolSize", &CollectionAnimator::_poolSize)
        .Field("maximumItemsPerAnimation", &CollectionAnimator::_maximumItemsPerAnimation);
}

void CollectionAnimator::OnCreated() {
    for (int made = 0; made < _poolSize; ++made) {
        GameObject& icon = _itemTemplate.Instantiate(_container ? _container.Get() : &Object());
        Free(_instances.emplace_back(icon.GetComponent<CollectionAnimationItem>()));
    }

    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<CollectionAnimationEvent>(*this, std::bind_front(&CollectionAnimator::HandleAnimationEvent, this));
    broker.Subscribe<NavigationContextChange>(*this, std::bind_front(&CollectionAnimator::HandleNavigation, this));
}

void CollectionAnimator::LoadDependencies(IToastSystem& toasts, const IRewardService& rewards,
                                          const ISharedContextUtil& currencies, const IPermissionService& permissions) {
    _rewards.Cancel();
    _rewards = MessageBroker::Default().Subscribe<RewardAnimationEvent>(*this, [&](const RewardAnimationEvent& event) {
        struct Noticed {
            const Reward* Granted;
            CollectionAnimationEvent Flight;
            bool Flies;
        };
        std::vector<Noticed> noticed;
        for (const Reward& reward : event.Rewards) {
            std::optional<CollectionAnimationEvent> flight = RouteReward(reward, _focusTarget, currencies);
            if (!flight) continue;
            // Tree points count on the navigation bar's impact button, which is there only once the player may plant
            // real trees. Until then they are granted with their toast alone: there is no place for them to fly to.
            // Ribbons count on the community's own scene. Elsewhere the navigation bar has no button of the community
            // for them to fly to, so they too come with their toast alone.
            const bool flies =
                !(flight->Target == ScreenItemType::RealTreeButton && !permissions.HasPermission(Feature::RealTree)) &&
                flight->Target != ScreenItemType::SocialButton;
            noticed.push_back({&reward, std::move(*flight), flies});
        }
        // A place keeps two toasts, and a third pushes out the oldest. What comes with its toast alone is told last,
        // so that of a grant of three a toast that goes is one whose reward is seen flying to its counter.
        std::vector<Noticed> inOrder;
        std::ranges::copy_if(noticed, std::back_inserter(inOrder), &Noticed::Flies);
        std::ranges::remove_copy_if(noticed, std::back_inserter(inOrder), &Noticed::Flies);

        for (Noticed& each : inOrder) {
            const Reward& reward = *each.Granted;
            const std::string icon = rewards.GetIconForReward(reward.Type, reward.Id);
            if (permissions.HasPermission(Feature::ItemToasts))
                toasts.ShowIconToast("+" + ShortestText(reward.Quantity), icon,
                                     rewards.GetNameForReward(reward.Type, reward.Id), ToastLocation::BottomRight);
            if (!each.Flies) continue;

            CollectionAnimationEvent& flight = each.Flight;
            flight.Is3DSpace = event.Is3DSpace;
            flight.IsSurgeItem = event.IsSurgeItem;
            flight.CanInteract = event.CanInteract;
            flight.ItemsToMove = {{icon, reward.WholeQuantity()}};
            HandleAnimationEvent(flight);
        }
    });
}

// The flight keeps the time and makes the sounds, while each icon moves by a plan of its own. So an icon that is tapped
// leaves the flight for good, and can serve another before this one is over.
void CollectionAnimator::HandleAnimationEvent(const CollectionAnimationEvent& event) {
    const IScreenEffects& effects = Require<IScreenEffects>();
    const glm::vec2 start =
        event.Is3DSpace ? glm::floor(GetEngine().GetScreen().Size() / 2.f) : GetEngine().GetInput().PointerPosition();
    const glm::vec2 point = effects.GetItemsScreenPosition(event.Target);
    const ScreenItemModel place = effects.GetItemsScreen(event.Target).value_or(ScreenItemModel());
    const Destination destination{place.ItemRectTransform ? std::optional(point) : std::nullopt, place.ItemScreenTag};
    const std::vector<Item> items = TakeItems(event, start);

    const float waiting = event.CanInteract ? _userInteractionTimeInSeconds : 0;
    const float departure = static_cast<float>(items.size()) * BetweenIcons + waiting + Hovering;
    TweenPlan flight = Tween::Sequence()
                           .Insert(departure, Sound(event.AudioKeyTransition))
                           .Insert(departure + Flying + Landing, Welcome(destination.Tag, !items.empty()))
                           .Append(Sound(event.AudioKeyEnd));

    float appearance = 0;
    for (const Item& item : items) {
        if (event.CanInteract) item->OnInteracted([=, this] { FlyAtOnce(item, destination); });
        Tween::Sequence()
            .AppendInterval(static_cast<float>(flight.Seconds()))
            .Insert(appearance, Appear(*item, start))
            .Insert(departure, Fly(*item, destination.Point, Ease::InSine, Vanishing).OnStart([item] {
                item->OnInteracted(nullptr);
            }))
            .OnComplete([=, this] { Free(item); })
            .Play(item->BeginMotion());
        flight.Insert(appearance + Appearing, Sound(event.AudioKeyStart));
        appearance += BetweenIcons;
    }
    flight.Play(_flights);
}

void CollectionAnimator::HandleNavigation(const NavigationContextChange& change) {
    _focusTarget = change.Target;
    _flights.Clear();
    for (const Item& item : _instances) Free(item);
}

std::vector<CollectionAnimator::Item> CollectionAnimator::TakeItems(const CollectionAnimationEvent& event,
                                                                    glm::vec2 start) {
    std::vector<Item> items;
    for (const auto& [key, quantity] : event.ItemsToMove) {
        const int count = std::min({quantity, _maximumItemsPerAnimation, FreeItemCount()});
        for (int taken = 0; taken < count; ++taken) {
            CollectionAnimationItem& item = *items.emplace_back(_availableItems.front());
            _availableItems.pop_front();
            item.ShowArt(key);
            item.ToggleBubble(false);
            item.TogglePlusIcon(event.IsSurgeItem);
            item.ToggleVisibility(false);
            item.SetActive(true);
            item.SetPosition(start);
        }
    }
    return items;
}

void CollectionAnimator::FlyAtOnce(const Item& item, const Destination& destination) {
    Fly(*item, destination.Point, Ease::OutQuad, VanishingWhenTapped)
        .Insert(Flying + LandingWhenTapped, Welcome(destination.Tag, true))
        .OnComplete([=, this] { Free(item); })
        .Play(item->BeginMotion());
}

void CollectionAnimator::Free(const Item& item) {
    if (std::ranges::count(_availableItems, item) > 0) return;
    item->OnInteracted(nullptr);
    item->SetActive(false);
    _availableItems.push_back(item);
}

} // namespace vallowyn
