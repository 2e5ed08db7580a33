#include "social/screens/InterstitialMessageViewModel.h"

#include <string>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IExternalImageLoader.h"
#include "contracts/social/IInboxService.h"
#include "contracts/social/InboxModel.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/services/ServiceLocator.h"
#include "ui/widgets/RewardCardMaker.h"

namespace vallowyn {

InterstitialMessageViewModel::InterstitialMessageViewModel()
    : _inboxService(Require<IInboxService>()), _images(ServiceLocator::Get<IExternalImageLoader>()) {}

void InterstitialMessageViewModel::Describe(Fields<InterstitialMessageViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("ButtonText", &InterstitialMessageViewModel::ButtonText)
        .Property("Message", &InterstitialMessageViewModel::Message)
        .Property("CustomImage", &InterstitialMessageViewModel::CustomImage)
        .Property("HasReward", &InterstitialMessageViewModel::HasReward)
        .Property("HasCustomImage", &InterstitialMessageViewModel::HasCustomImage)
        .Property("Rewards", &InterstitialMessageViewModel::Rewards)
        .Command("HandleAction", &InterstitialMessageViewModel::HandleAction)
        .Command("HandleClose", &InterstitialMessageViewModel::HandleClose);
}

void InterstitialMessageViewModel::Initialize(const UserReadGuard&) {
    _inboxQueue.clear();
    for (const auto& item : CurrentState().InboxItemModels) {
        if (item) _inboxQueue.push_back(item);
    }
    if (_inboxQueue.empty()) {
        EndTurn();
        GoBack();
        return;
    }
    ShowHead();
}

// A pop-up that is taken away before its end still ends its turn. Its message stays unread, and shows again later.
void InterstitialMessageViewModel::OnDispose() {
    EndTurn();
}

void InterstitialMessageViewModel::ShowHead() {
    _currentInboxItem = _inboxQueue.front();
    const InboxItemModel& item = *_currentInboxItem;
    HasReward.Set(!item.Reward.IsEmpty());
    HasCustomImage.Set(!item.ImageUrl.empty());
    Title.Set(item.Title);
    Message.Set(item.Message);
    ButtonText.Set(HasReward.Value() ? "Claim Reward" : "Close");
    if (item.ActionType == InboxAction::ExternalLink) ButtonText.Set("Open External Link");
    if (item.ActionType == InboxAction::DeepLink) ButtonText.Set("Go");
    if (HasCustomImage.Value() && _images) LoadImage(item.ImageUrl).Detach();

    std::vector<ViewModelPtr> cards;
    if (HasReward.Value()) {
        for (const Reward& reward : item.Reward.ToList()) {
            if (auto card = RewardCardMaker::Shared()(reward)) cards.push_back(std::move(card));
        }
    }
    Rewards.Reset(std::move(cards));
}

Task<> InterstitialMessageViewModel::LoadImage(std::string address) {
    CustomImage.Set(co_await _images->ResolveTexture(std::move(address)));
}

// A reward is claimed rather than followed: the button of a message with both pays, and shows the next one.
void InterstitialMessageViewModel::HandleAction() {
    if (!_currentInboxItem || _hasEndedTurn) return;
    const InboxItemModel& item = *_currentInboxItem;
    if (HasReward.Value()) return HandleClose();
    if (item.ActionType == InboxAction::DeepLink || item.ActionType == InboxAction::ExternalLink) {
        EndTurn();
        _inboxService.UpdateInboxItemState(item.Id, InboxItemState::Read).Detach();
        _inboxService.HandleInterstitialAction(item);
        GoBack();
        return;
    }
    HandleClose();
}

// Either way out of a message with a reward pays it. The inbox records the claim at the server before it grants, and
// grants only once, so the pay-out finishes even when the pop-up has gone by then, and is never repeated.
void InterstitialMessageViewModel::HandleClose() {
    if (!_currentInboxItem || _hasEndedTurn) return;
    const InboxItemModel& item = *_currentInboxItem;
    if (HasReward.Value()) {
        _inboxService.ClaimAttachment(item.Id, RewardContext::InterstitialMessage).Detach();
    } else {
        _inboxService.UpdateInboxItemState(item.Id, InboxItemState::Read).Detach();
    }
    MoveForward();
}

void InterstitialMessageViewModel::MoveForward() {
    _inboxQueue.pop_front();
    if (!_inboxQueue.empty()) return ShowHead();
    _currentInboxItem = nullptr;
    EndTurn();
    GoBack();
}

void InterstitialMessageViewModel::EndTurn() {
    if (!std::exchange(_hasEndedTurn, true))
        MessageBroker::Default().Publish(UIFinished{UIEventType::InterstitialMessage});
}

} // namespace vallowyn
