/*
 * Fills the card for one acquired currency, and drives an animator from requests that arrive over
 * the message broker. The resource service supplies the card's icon. The animation compares the
 * requests still open with its own state, so the animator is triggered only when that state
 * changes.
 */
#include "economy/screens/ResourceCardViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/ResourceModel.h"
#include "engine/motion/Animator.h"
#include "ui/widgets/CurrencyCardLook.h"

namespace vallowyn {

void ResourceCardViewModel::Describe(Fields<ResourceCardViewModel>& fields) {
    using Self = ResourceCardViewModel;
    fields.Base<ViewModelBase>()
        .Property("AcquiredAmount", &Self::AcquiredAmount)
        .Property("Icon", &Self::Icon)
        .Property("CardTypeIndex", &Self::CardTypeIndex);
}

void ResourceCardViewModel::Register(ServiceContainer& services) {
    _resources = &services.Require<IResourceService>();
}

void ResourceCardViewModel::Set(const ResourceCardViewModelData& data) {
    AcquiredAmount.Set(ShortestText(data.AcquiredAmount));
    // An unknown resource, or one with no definition, leaves Icon as it was; the amount is shown
    // all the same.
    if (const auto resource = _resources->GetResource(data.Id); resource && resource->Definition) {
        Icon.Set(resource->Definition->RewardBundleIcon);
    }
    // A name that is no currency reads as the idle currency.
    const auto look = CurrencyCardTypeIndex(ParseEnum<CurrencyType>(data.Id).value_or(CurrencyType::R_IdleCurrency));
    if (look) CardTypeIndex.Set(*look);
}

void ResourceAnimation::Describe(Fields<ResourceAnimation>& fields) {
    fields.Field("animator", &ResourceAnimation::_animator)
        .Field("resourceTagExpression", &ResourceAnimation::_resourceTagExpression);
}

void ResourceAnimation::OnEnabled() {
    MessageBroker::Default().Subscribe<ResourceAnimationEvent>(
        _subscriptions, [this](const ResourceAnimationEvent& request) { OnRequest(request); });
}

void ResourceAnimation::OnRequest(const ResourceAnimationEvent& request) {
    if (!request.Resource || !TagHelper::IsValid(_resourceTagExpression, *request.Resource)) return;
    if (request.State == ResourceAnimationState::Start) {
        // Keyed by caller, so one that asks twice counts once and needs a single release. If two
        // callers ask, the first fires "Start" and the second fires nothing; when the first lets
        // go the map still holds one entry, and only the second release fires "Stop".
        _requests.try_emplace(request.Caller, request);
    } else {
        _requests.erase(request.Caller);
    }
    if (!_requests.empty() && _state == State::Idle) {
        if (_animator) _animator->SetTrigger("Start");
        _state = State::Started;
    } else if (_requests.empty() && _state == State::Started) {
        _state = State::Idle;
        if (_animator) _animator->SetTrigger("Stop");
    }
}

} // namespace vallowyn
