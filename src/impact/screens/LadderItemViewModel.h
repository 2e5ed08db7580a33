/*
 * Declares the view models behind a ladder of rewards earned with tree points: one row for each
 * level, and the small reward tiles nested in the row's LadderRewards list. A caller hands a row
 * its Data through Set, which starts the private Fill task; PlantTrees and Share start ClaimLevel
 * and ShareContribution in the same way. These three entry points return nothing and wait for
 * nothing, so what comes of them is to be read from the row's properties.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rewards/Reward.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// The types below are used only through pointers and shared_ptr, so their names are enough here. A
// source file that calls into one of them needs its full header.
class ILocalizationService;
class IResourceService;
class IShareSheet;
class ISharedPlayerService;
class ITovrelRewardLadderService;
class ITovrelService;
class ResourceLoader;
class TreeOrderCelebrations;
struct ResourceModel;
struct TovrelRewardLadderModel;

// One reward of a ladder level, as a small tile: real trees, a reward box or a resource.
class LadderRewardViewModel final : public ViewModelBase {
public:
    struct Data {
        Reward LadderReward;
        bool IsHighlight = false;
    };

    static constexpr const char* TreeIcon = "UI/R6_UI_Assets/Icons/RealTrees/icon_realtree_state3_small";
    static constexpr const char* BoxIcon = "UI/R6_UI_Assets/Icons/RewardFlow-TEMP/icon_rewardflow_temp_gacha_open";

    static void Describe(Fields<LadderRewardViewModel>& fields);

    void Set(const Data& data);

    BoolProperty IsDisplayable;
    StringProperty AddressableSpritePath;
    StringProperty ResourceSpritePath;
    BoolProperty IsAddressableIcon;
    StringProperty ContentsString;
    BoolProperty IsHighlightReward;
    StringProperty ItemTitle;
    StringProperty ItemDescription;

private:
    void Register(ServiceContainer& services) override;

    IResourceService* _resources = nullptr;
    ILocalizationService* _localization = nullptr;
};

// One level of the tree-point ladder. It follows the player's progress by itself: the next level offers its claim once
// the points suffice (the first two only after the first tree's wait), and the level claimed last offers sharing.
class LadderItemViewModel final : public ViewModelBase {
public:
    struct Data {
        int LadderItemLevel = 0; // from 0; the row shows one more
        std::vector<Reward> RewardsUponAchievingRank;
        // Shared ownership keeps the ladder model alive for as long as a row holds this record.
        std::shared_ptr<TovrelRewardLadderModel> TovrelLadderModel;
        int PointsRequiredForThisLevel = 0;
    };

    // Eight pictures, so a valid index runs from 0 to 7. Indexing a std::array with [] is not
    // checked, so a level number must be brought into that range first.
    static constexpr std::array<const char*, 8> ShareImagePaths{
        "art-treereward-share-1[art-treereward-share-1]", "art-treereward-share-2[art-treereward-share-2]",
        "art-treereward-share-3[art-treereward-share-3]", "art-treereward-share-4[art-treereward-share-4]",
        "art-treereward-share-5[art-treereward-share-5]", "art-treereward-share-6[art-treereward-share-6]",
        "art-treereward-share-7[art-treereward-share-7]", "art-treereward-share-8[art-treereward-share-8]"};
    static constexpr const char* ShareKeyArt = "UI/Key_Art/R7-RealTreeScreen_v01";

    static void Describe(Fields<LadderItemViewModel>& fields);

    void Set(const Data& data) { Fill(data).Detach(); }
    void PlantTrees() { ClaimLevel().Detach(); }
    void Share() { ShareContribution().Detach(); }

    BoolProperty IsDisplayable;
    StringProperty LadderRank;
    BoolProperty HasAchievedRank;
    BoolProperty ClaimButtonEnabled;
    BoolProperty ShowClaimBackground;
    BoolProperty HasAction;
    BoolProperty ShareButtonEnabled;
    StringProperty ShareReward;
    StringProperty ShareTitle;
    StringProperty ShareDescription;
    StringProperty ShareFont;
    BoolProperty FirstTreeTimerEnabled;
    StringProperty FirstTreeTimer;
    StringProperty ShareImage;
    ViewModelList<LadderRewardViewModel> LadderRewards;

private:
    void Register(ServiceContainer& services) override;

    // Takes its record by value on purpose: Set detaches the task and returns, so a reference to
    // the caller's Data could dangle once the coroutine has been suspended. The copy lives in the
    // coroutine's own frame.
    Task<> Fill(Data data);
    Task<> ClaimLevel();
    Task<> ShareContribution();
    int Index() const { return _data.LadderItemLevel; }
    int LevelsCompleted() const;
    double Balance() const;
    // Reaching the requirement exactly is enough: with 100 points required, a balance of 100
    // passes and 99.5 does not.
    bool HasEnoughPoints(double balance) const { return balance >= _data.PointsRequiredForThisLevel; }
    bool IsAchieved(int levelsCompleted, double balance) const;
    void SubscribeToProgress();
    void OnLevelsCompleted(int levelsCompleted);
    void SetShareFocus(int index);
    void SetClaimState(double balance);
    void StartFirstTreeWait(std::int64_t end);
    void StopFirstTreeWait();
    // Hands back whatever type grant returns. Spelling that type out lets a call compile from this
    // declaration alone, where a plain auto would need the body first.
    template <class Grant>
    auto GrantOrderingTrees(int trees, Grant grant) -> decltype(grant());
    Task<> LoadPlayerContribution();
    void StopSharing(const std::string& errorCode);

    ILocalizationService* _localization = nullptr;
    ITovrelService* _tovrel = nullptr;
    ITovrelRewardLadderService* _ladder = nullptr;
    const ResourceLoader* _resourceLoader = nullptr;
    ISharedPlayerService* _sharedPlayer = nullptr;
    IShareSheet* _shareSheet = nullptr;
    TreeOrderCelebrations* _celebrations = nullptr;

    // As constructed it describes level 0 with 0 points required, which a balance of 0 already
    // meets, so HasEnoughPoints means nothing until a real record is stored.
    Data _data;
    std::shared_ptr<ResourceModel> _tovrelResource;
    bool _isActiveLadderFocus = false;
    double _treesOnClaim = 0;
    double _treesOnShare = 0;
    int _lastInventoryCount = 0;
    SubscriptionGroup _progress{*this};
    // A group apart from _progress, so that clearing one leaves the subscriptions of the other
    // running.
    SubscriptionGroup _firstTreeDisposable{*this};
};

} // namespace vallowyn
