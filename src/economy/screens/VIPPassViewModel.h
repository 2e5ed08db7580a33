#pragma once

#include <memory>
#include <optional>

#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {

class IIAPService;
class ILocalizationService;
class ISharedContextUtil;
class IStoreService;
class IVIPService;

// Sells VIP time: the pass's price or that it is bought, the time left, the box that comes with it at once, and how
// much faster VIP time plants real trees. What it shows is read once, as it opens; a purchase closes it.
class VIPPassViewModel final : public UiViewModel {
public:
    static void Describe(Fields<VIPPassViewModel>& fields);

    void PurchaseVipPassButtonPressed();

    BoolProperty CanPurchaseVipPass;
    StringProperty VipPassCost;
    StringProperty VipTimerText;
    ViewProperty<std::shared_ptr<RewardItemViewModel>> BoxReward;
    BoolProperty HasRealTreeMultiplier;
    StringProperty RealTreeMultiplierValue;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    std::string FormatVipCost(const Reward& vipReward) const;
    void SetUpInstantVipReward(const RewardString& rewards);
    void SetUpRealTreeMultiplierBadge();

    IStoreService* _storeService = nullptr;
    IVIPService* _vipService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    IIAPService* _iapService = nullptr;
    ISharedContextUtil* _sharedContextUtil = nullptr;
    std::optional<RewardItemViewModel::Data> _boxRewardData;
};

} // namespace vallowyn
