#pragma once

#include <string>

#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IMergeLookup;
class ITradeService;

// What the chat knows of a trade request from its entry.
struct ChatTradeRequestData {
    bool SpeakerIsPlayer = false;
    std::string MessageSpeaker;
    std::string TimeSinceSent;
    int TotalQuantityRequested = 0;
    int DonationRewardQuantity = 0;
    int ItemQuantityPerDonation = 0;
    std::string RequestedMergeObjectIcon;
    int RequestedMergeObjectLevel = 0;
    std::string RequestedMergeObjectDefinitionId;
    std::string TradeId;
};

// One trade request in the chat: who asks for which object, how much has come in, and a button to donate. Its
// figures follow the trade's status and every donation to it, its own included.
class ChatTradeRequestViewModel final : public ViewModelWith<ChatTradeRequestData> {
public:
    using Data = ChatTradeRequestData;
    static constexpr float UnavailableOpacity = 0.6f;

    static void Describe(Fields<ChatTradeRequestViewModel>& fields);

    void Donate();

    StringProperty TradeRequestOwner;
    StringProperty BodyMessageText;
    StringProperty TimeSinceSent;
    StringProperty TradeDonationStatusText;
    StringProperty DonationRewardQuantity;
    StringProperty PlayerDonationCostText;
    StringProperty RequestedMergeObjectIcon;
    StringProperty RequestedMergeObjectLevel;
    BoolProperty IsDonationRewardEnabled;
    BoolProperty SpeakerIsPlayer;
    BoolProperty DisplayView;
    BoolProperty IsPlayerDonationCostEnabled;
    BoolProperty IsRequestedItemViewActive;
    BoolProperty IsDonationButtonInteractable;
    BoolProperty IsDonationButtonEnabled;
    FloatProperty TradeDonationProgress;
    FloatProperty RequestedMergeObjectIconOpacity;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void Refresh() override;

    Task<> WatchTrade();
    Task<> RefreshStatus();
    Task<> SendDonation();

    IMergeLookup* _merge = nullptr;
    ITradeService* _trades = nullptr;
};

} // namespace vallowyn
