/*
 * Shows one trade request in the chat and sends the player's donations to it. Refresh fills what
 * the entry itself knows, while RefreshStatus works out the figures from the trade's donation
 * records and the player's balance. WatchTrade runs RefreshStatus again when the trade's status
 * changes or a donation to it is announced, and SendDonation runs it after each answer. The
 * wording and the button depend on whether the request is the player's own.
 */
#include "social/screens/ChatTradeRequestViewModel.h"

#include <exception>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "base/text/Format.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/social/ITradeService.h"
#include "core/logging/Logger.h"
#include "engine/text/Markup.h"
#include "social/screens/ChatItems.h"

namespace vallowyn {
namespace {

constexpr Logger ChatTradeRequestViewModelLog("ChatTradeRequestViewModel");

} // namespace

void ChatTradeRequestViewModel::Describe(Fields<ChatTradeRequestViewModel>& fields) {
    using Self = ChatTradeRequestViewModel;
    fields.Base<ViewModelBase>()
        .Property("TradeRequestOwner", &Self::TradeRequestOwner)
        .Property("BodyMessageText", &Self::BodyMessageText)
        .Property("TimeSinceSent", &Self::TimeSinceSent)
        .Property("TradeDonationStatusText", &Self::TradeDonationStatusText)
        .Property("DonationRewardQuantity", &Self::DonationRewardQuantity)
        .Property("PlayerDonationCostText", &Self::PlayerDonationCostText)
        .Property("RequestedMergeObjectIcon", &Self::RequestedMergeObjectIcon)
        .Property("RequestedMergeObjectLevel", &Self::RequestedMergeObjectLevel)
        .Property("IsDonationRewardEnabled", &Self::IsDonationRewardEnabled)
        .Property("SpeakerIsPlayer", &Self::SpeakerIsPlayer)
        .Property("DisplayView", &Self::DisplayView)
        .Property("IsPlayerDonationCostEnabled", &Self::IsPlayerDonationCostEnabled)
        .Property("IsRequestedItemViewActive", &Self::IsRequestedItemViewActive)
        .Property("IsDonationButtonInteractable", &Self::IsDonationButtonInteractable)
        .Property("IsDonationButtonEnabled", &Self::IsDonationButtonEnabled)
        .Property("TradeDonationProgress", &Self::TradeDonationProgress)
        .Property("RequestedMergeObjectIconOpacity", &Self::RequestedMergeObjectIconOpacity)
        .Command("Donate", &Self::Donate);
}

void ChatTradeRequestViewModel::Register(ServiceContainer& services) {
    _merge = &services.Require<IMergeLookup>();
    _trades = &services.Require<ITradeService>();
}

void ChatTradeRequestViewModel::Initialize(const UserReadGuard&) {
    WatchTrade().Detach();
}

// The requester's name sits inside the headline's markup, so it is escaped and shows exactly as it was written.
void ChatTradeRequestViewModel::Refresh() {
    const Data& state = CurrentState();
    SpeakerIsPlayer.Set(state.SpeakerIsPlayer);
    TradeRequestOwner.Set(state.SpeakerIsPlayer ? "Your trade request"
                                                : "<b>" + EscapeMarkup(state.MessageSpeaker) + "</b> is requesting");
    TimeSinceSent.Set(TimeSentLine(state.TimeSinceSent));
    DonationRewardQuantity.Set(Format("{0}", state.DonationRewardQuantity));
    BodyMessageText.Set(state.SpeakerIsPlayer ? "Others can each donate:" : "You have:");
    // Runs detached, so the entry is shown without waiting for the donation records.
    RefreshStatus().Detach();
    DisplayView.Set(true);
}

void ChatTradeRequestViewModel::Donate() {
    SendDonation().Detach();
}

Task<> ChatTradeRequestViewModel::WatchTrade() {
    // Copied because the id is needed after the wait and inside the subscription below, which
    // outlives this task.
    const std::string tradeId = CurrentState().TradeId;
    std::shared_ptr<TradeModel> trade;
    try {
        trade = co_await _trades->GetTrade(tradeId);
    } catch (const std::exception& failure) {
        // Without the trade there is nothing to subscribe to; the figures that Refresh asks for do
        // not depend on it.
        co_return ChatTradeRequestViewModelLog.Info("The trade {} could not be read: {}", tradeId, failure.what());
    }
    // The new status is not used itself; it only signals that the records should be read again.
    trade->Status.Subscribe(*this, [this](const std::string&) { RefreshStatus().Detach(); });
    MessageBroker::Default().Subscribe<TradeTransactionCreated>(
        *this, [this, tradeId](const TradeTransactionCreated& donation) {
            // The message names its trade, so donations to other requests in the chat cause no
            // reading here.
            if (donation.TradeId == tradeId) RefreshStatus().Detach();
        });
}

Task<> ChatTradeRequestViewModel::RefreshStatus() {
    // A copy, unlike in Refresh, so that all figures below describe the same request even if the
    // state is replaced during the wait.
    const Data state = CurrentState();
    std::vector<TradeTransactionHistory> records;
    try {
        // Every property is set after this wait, so a failed read changes none of them.
        records = co_await _trades->GetTransactionHistoriesByTradeId(state.TradeId);
    } catch (const std::exception& failure) {
        // The figures shown before stay.
        co_return ChatTradeRequestViewModelLog.Info("The donations to {} could not be read: {}", state.TradeId,
                                                    failure.what());
    }

    int received = 0;
    for (const TradeTransactionHistory& record : records) {
        // A record can hold several kinds of object and only the requested one counts: records
        // with 2 and 3 of it, and 4 of another, give 5.
        for (const auto& [definitionId, quantity] : record.Items)
            if (definitionId == state.RequestedMergeObjectDefinitionId) received += static_cast<int>(quantity);
    }
    const bool own = state.SpeakerIsPlayer;
    // Read after the records have arrived, so a balance that changed during the wait is taken into
    // account.
    const int balance = _merge->GetMergeObjectBalance(state.RequestedMergeObjectDefinitionId);
    const bool canDonate = balance >= state.ItemQuantityPerDonation;
    // The player's own request is never open to them, and neither is one that asks for 0, since 0
    // received is not below 0.
    const bool isOpen = received < state.TotalQuantityRequested && !own;

    // With nothing to ask for there is nothing to fill, rather than a bar that divides by zero.
    TradeDonationProgress.Set(state.TotalQuantityRequested > 0
                                  ? static_cast<float>(static_cast<double>(received) / state.TotalQuantityRequested)
                                  : 0.f);
    // With 5 received of 10 the progress is 0.5 and the text reads 5/10, worded for the requester
    // or for the others.
    TradeDonationStatusText.Set(own ? Format("You got <b>{0}/{1}</b> items!", received, state.TotalQuantityRequested)
                                    : Format("<b>{0}/{1}</b> Items Received", received, state.TotalQuantityRequested));
    // Another member needs enough for one whole donation: with 4 held and 5 per donation the view
    // is inactive, the icon is drawn at 0.6 and the cost reads 4/5. The requester sees it active
    // whatever they hold.
    IsRequestedItemViewActive.Set(own || canDonate);
    RequestedMergeObjectIcon.Set(state.RequestedMergeObjectIcon);
    // Reads the property set just above, so the two lines must keep this order.
    RequestedMergeObjectIconOpacity.Set(IsRequestedItemViewActive.Value() ? 1.f : UnavailableOpacity);
    RequestedMergeObjectLevel.Set(Format("{0}", state.RequestedMergeObjectLevel));
    IsPlayerDonationCostEnabled.Set(true);
    PlayerDonationCostText.Set(own ? Format("{0}", state.TotalQuantityRequested)
                                   : Format("{0}/{1}", balance, state.ItemQuantityPerDonation));
    IsDonationRewardEnabled.Set(isOpen);
    IsDonationButtonEnabled.Set(isOpen);
    // Kept apart from being enabled: an open request that the player cannot afford has its button
    // enabled but not interactable.
    IsDonationButtonInteractable.Set(canDonate);
}

// A refused donation is not shown: the figures are read again, and stay as they were.
Task<> ChatTradeRequestViewModel::SendDonation() {
    const Data state = CurrentState();
    TradeItems items;
    // A donation is one fixed portion of the requested object, the same amount that the cost text
    // and canDonate use.
    items[state.RequestedMergeObjectDefinitionId] = state.ItemQuantityPerDonation;
    const auto response = co_await _trades->AddTransaction(state.TradeId, std::move(items));
    if (response.HasError()) ChatTradeRequestViewModelLog.Info("A donation was refused: {}", response.ErrorCode);
    // Reached after a refusal too, so the figures are brought up to date with either answer.
    co_await RefreshStatus();
}

} // namespace vallowyn
