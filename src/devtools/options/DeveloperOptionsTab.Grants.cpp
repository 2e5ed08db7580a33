/*
 * Grants rewards, resources and VIP time on a developer's request, and reports on what store
 * chests yield. Most grants end in the reward service's ProcessRewardAction under the Debug
 * context, either as a list of Reward values or as reward text; plain currency goes straight to
 * the resource service instead. The methods fetch their services afresh on each call and do
 * nothing more when a needed one is absent. What carries over between calls is the tab's input
 * fields, the stored settings, the shared random generator and a cache of animal rarities.
 */
#include "devtools/options/DeveloperOptionsTab.h"

#include <array>
#include <sstream>

#include <fmt/format.h>

#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "devtools/options/ServiceLookup.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

// GrantResource adds this amount whatever the resource, so R_HardCurrency grows by the same 500000
// as the coins.
constexpr double CoinGrant = 500000;
// 7 days * 24 hours * 3600 seconds = 604800, in the same unit as the UTC clock that AddVIP adds it
// to.
constexpr std::int64_t VipWeekSeconds = 604800;

// The top object of every chain, in the order that the QA team checks them.
constexpr const char* TopMergeObjects[] = {"MO_Decompose16",
                                           "MO_Cone16",
                                           "MO_Cover16",
                                           "MO_WaterDrop16",
                                           "MO_Stick16",
                                           "MO_Berry16",
                                           "MO_Rock16",
                                           "MO_Slime16",
                                           "MO_Crystal16",
                                           "MO_Flower16",
                                           "MO_Beehive16",
                                           "MO_Sap16",
                                           "MO_Fossil16",
                                           "MO_Fertilizer16",
                                           "MO_Bug16",
                                           "MO_Sword16",
                                           "MO_Gnome16",
                                           "MO_Feather16",
                                           "MO_Honey16",
                                           "MO_Rabbitograph4",
                                           "MO_Vallowyn16",
                                           "MO_MagicFruit16",
                                           "MO_Egg16",
                                           "MO_Disguise16",
                                           "MO_Nest16",
                                           "MO_MagicSeed16",
                                           "MO_StickyWeb16",
                                           "MO_RareFlower16",
                                           "MO_Spore16",
                                           "MO_RareGem16",
                                           "MO_TechBug16",
                                           "MO_Bone16",
                                           "MO_Stink16",
                                           "MO_Pollen16",
                                           "MO_SolarFlower16",
                                           "MO_Decor16",
                                           "MO_Root16",
                                           "MO_AnimalPlant16",
                                           "MO_Bark16",
                                           "MO_NaturalSeed16",
                                           "MO_Ash16",
                                           "MO_Seafood16",
                                           "MO_RedSeaweedRare16",
                                           "MO_WaterSpore16",
                                           "MO_Seashell16",
                                           "MO_AlgaeRare16",
                                           "MO_Creepy16",
                                           "MO_DeadMansFingersRare16",
                                           "MO_Seaweed16",
                                           "MO_BullKelpRare16",
                                           "MO_Treasure16",
                                           "MO_MarineGrassRare16",
                                           "MO_Volcanic16",
                                           "MO_SeaLettuceRare16",
                                           "MO_SunDrop16",
                                           "MO_CattailRare16",
                                           "MO_PondLilyRare16",
                                           "MO_NanobotUpgrade16",
                                           "MO_MagicEgg16",
                                           "MO_SocialSolarPart10",
                                           "MO_TreeFruit16",
                                           "MO_Pest16",
                                           "MO_TechFruit16",
                                           "MO_PixelPest16",
                                           "MO_SolarPower16",
                                           "MO_MagicSpell16",
                                           "MO_MermaidFootwear16",
                                           "MO_Wind16",
                                           "MO_BotFuel16",
                                           "MO_TechTool16",
                                           "MO_Boat16",
                                           "MO_Cowbuoy16",
                                           "MO_Salt16"};

// Only the odds listing walks this array; TestStoreChestOutcomes keeps a chest list of its own, so
// a tier added here isn't rolled there.
constexpr const char* StoreChests[] = {"RB_StoreChest_Tier1", "RB_StoreChest_Tier2", "RB_StoreChest_Tier3",
                                       "RB_StoreChest_Tier4", "RB_StoreChest_Tier5", "RB_StoreChest_Tier6",
                                       "RB_StoreChest_Tier7", "RB_StoreChest_Tier8", "RB_StoreChest_Tier9"};

// Splits at any run of whitespace, so leading, trailing and doubled blanks give no empty words,
// and blank text gives an empty list. Commas don't separate: "A,B" stays one word.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

} // namespace

// Objects that this pack does not have are left out, so that the rest are still granted.
void DeveloperOptionsTab::AllMaxMOChains() {
    auto* rewards = RequireService<IRewardService>("Reward Service");
    if (!rewards) return;
    // Without the lookup no id can be confirmed, so all of them count as missing and nothing is
    // granted.
    const auto* merge = FindService<IMergeLookup>();
    std::vector<Reward> grants;
    std::vector<std::string> missing;
    for (const char* id : TopMergeObjects) {
        if (merge && merge->GetMergeObjectDefinition(id))
            grants.emplace_back(RewardAction::Grant, RewardType::MergeObject, id, 1);
        else
            missing.emplace_back(id);
    }
    // Logged before the early return below, so that a run which grants nothing still says why.
    if (!missing.empty())
        DevLog.Info("Skipping {} merge objects that this game has no definition of: {}", missing.size(),
                    fmt::format("{}", fmt::join(missing, ", ")));
    if (grants.empty()) return;
    // The whole list goes in as one reward action, not one action per object.
    rewards->ProcessRewardAction(RewardContext::Debug, RewardString::FromRewardList(grants));
}

// The field may name several chains, parted by blanks: "TC_SP_2_1 TC_Z1_P1_SPT0" grants the costs
// of both. An empty field grants nothing.
void DeveloperOptionsTab::DataSheetGrant() {
    GrantTaskCompletionCosts(Words(DataSheetGrantName));
}

void DeveloperOptionsTab::TaskMergeObjectsLevel1() {
    std::vector<std::string> chains;
    // The upper bound is included, so the ids run from TC_Z1_P1_SPT0 to TC_Z1_P1_SPT18, 19 chains
    // in all.
    for (int chain = 0; chain <= 18; ++chain) chains.push_back(fmt::format("TC_Z1_P1_SPT{}", chain));
    GrantTaskCompletionCosts(chains);
}

void DeveloperOptionsTab::TaskMergeObjectsLevel2() {
    GrantTaskCompletionCosts({"TC_SP_2_1"});
}

// The objects that the chains' tasks ask for are granted, not the tasks completed: the player hands them in.
void DeveloperOptionsTab::GrantTaskCompletionCosts(const std::vector<std::string>& chainIds) {
    // Both services are needed before the first grant, so the check comes ahead of the loop and a
    // call made too early grants nothing at all.
    const auto* chains = FindService<ITaskChainService>();
    auto* rewards = FindService<IRewardService>();
    if (!chains || !rewards) {
        DevLog.Warn("Task chains or rewards aren't active yet.");
        return;
    }
    for (const std::string& chainId : chainIds) {
        const auto chain = chains->GetTaskChainDefinition(chainId);
        // An unknown id, such as a typing slip in the data sheet field, costs only its own chain;
        // the loop goes on with the next.
        if (!chain) {
            DevLog.Info("There is no task chain {}; the others are granted.", chainId);
            continue;
        }
        // Goes through every task in the chain's definition, without asking how far the player has
        // come, so costs of tasks already done are granted again.
        for (const auto& task : chain->Items) {
            if (task->CompleteCost.IsEmpty()) continue;
            DevLog.Info("<color=green>Granting items, then Completing Task -- {0}</color>",
                        task->CompleteCost.ToString());
            for (const Reward& cost : task->CompleteCost.ToList()) {
                // The cost is rebuilt with the Grant action and keeps just its type, id and
                // quantity. Passing the cost on as it stands would carry its own action along.
                const Reward grant(RewardAction::Grant, cost.Type, cost.Id, cost.Quantity);
                rewards->ProcessRewardAction(RewardContext::Debug, RewardString::FromReward(grant));
            }
        }
    }
}

// Shared by the currency buttons. It calls AddResource directly, with no reward string and with
// the None context, unlike the grants that go through the reward service.
void DeveloperOptionsTab::GrantResource(const char* resourceId) {
    if (auto* resources = RequireService<IResourceService>("Resource Service"))
        resources->AddResource(resourceId, CoinGrant, RewardContext::None);
}

void DeveloperOptionsTab::GrantForestCoins() {
    GrantResource("R_IdleCurrency");
}

void DeveloperOptionsTab::GrantMergeCoins() {
    GrantResource("R_MergeCurrency");
}

void DeveloperOptionsTab::GrantCreatureCoins() {
    GrantResource("R_AnimalCurrency");
}

void DeveloperOptionsTab::GrantSocialCoins() {
    GrantResource("R_SocialCurrency");
}

void DeveloperOptionsTab::GrantDiamonds() {
    GrantResource("R_HardCurrency");
}

void DeveloperOptionsTab::ProcessRewardString() {
    if (auto* rewards = RequireService<IRewardService>("Reward Service")) {
        // The typed text goes in as it is, with no check here. GrantRandomItems shows the form of
        // an entry, for example "RR:G:MergeObject:MO_Rock1:3".
        rewards->ProcessRewardAction(RewardContext::Debug, RewardString(RewardStringRaw),
                                     RewardOptions{.ForceRewardBoxFlow = ForceRewardBoxFlow});
    }
}

void DeveloperOptionsTab::Grant() {
    auto* rewards = RequireService<IRewardService>("Reward Service");
    if (!rewards) return;
    // Parsed before anything is stored, so a quantity that is no number neither replaces the
    // remembered inputs nor grants anything.
    const std::optional<double> quantity = ParseDouble(Quantity);
    if (!quantity) {
        DevLog.Warn("The quantity \"{}\" is no number, so nothing is granted.", Quantity);
        return;
    }
    // RewardAction and RewardType without a "::" are the tab's fields here, which hide the enums
    // of the same name. Before a "::", as in RewardAction::Grant, C++ looks only for types and
    // namespaces, so the enum is still found.
    _settings.SetString("lastRewardAction", EnumName(RewardAction));
    _settings.SetString("lastRewardType", EnumName(RewardType));
    _settings.SetString("lastRewardId", RewardName);
    // Stores the text as typed, not the parsed number. Saving comes before the grant, so the
    // inputs are already kept if the grant goes wrong.
    _settings.SetString("lastRewardQuantity", Quantity);
    _settings.Save();
    rewards->ProcessRewardAction(RewardContext::Debug,
                                 RewardString::FromReward(Reward(RewardAction, RewardType, RewardName, *quantity)),
                                 RewardOptions{.ForceRewardBoxFlow = ForceRewardBoxFlow});
}

// The draws come in a fixed order, so that a seed repeats them. Objects and animals that this pack lacks are not
// drawn; when none of a kind is left, that kind is left out of the grant.
void DeveloperOptionsTab::GrantRandomItems(const RewardOptions& options) {
    auto* rewards = RequireService<IRewardService>("Reward Service");
    if (!rewards) return;
    const auto* merge = FindService<IMergeLookup>();
    const auto* animals = FindService<IAnimalService>();
    // Takes the ids by value, so each call filters a copy of its own and returns what passes the
    // test.
    const auto known = [](std::vector<std::string> ids, const auto& isKnown) {
        std::erase_if(ids, [&](const std::string& id) { return !isKnown(id); });
        return ids;
    };
    // A missing merge lookup fails every id and leaves the list empty, which has the same effect
    // as a pack without these objects.
    const std::vector<std::string> objects =
        known({"MO_Cone1", "MO_Flower1", "MO_Crystal1", "MO_Rock1", "MO_Sword1"},
              [merge](const std::string& id) { return merge && merge->GetMergeObjectDefinition(id); });
    const std::vector<std::string> cards =
        known({"A_BananaSlug", "A_RedSquirrel", "A_BaldEagle"},
              [animals](const std::string& id) { return animals && !animals->GetAnimal(id).HasError(); });

    Random& random = Random::Shared();
    std::vector<std::string> entries;
    // Each pick gets a statement of its own ahead of the amount. C++ leaves the order of
    // evaluating function arguments open, so two draws inside one format call could come in either
    // order and break the repeat for a seed.
    const std::string currency = random.Pick(std::array{"R_MergeCurrency", "R_AnimalCurrency", "R_HardCurrency"});
    // The currency entry has no condition, so the joined string below is never empty.
    entries.push_back(fmt::format("RR:G:Resource:{}:{}", currency, random.Between(1, 499)));
    // Skipping a kind skips both of its draws too, so the same seed gives other cards on a pack
    // without these objects than on one with them.
    if (!objects.empty()) {
        const std::string object = random.Pick(objects);
        entries.push_back(fmt::format("RR:G:MergeObject:{}:{}", object, random.Between(1, 4)));
    }
    if (!cards.empty()) {
        const std::string card = random.Pick(cards);
        entries.push_back(fmt::format("RR:G:AnimalCard:{}:{}", card, random.Between(1, 9)));
    }
    // Joins the entries into one reward string, for example "RR:G:Resource:R_HardCurrency:120,
    // RR:G:MergeObject:MO_Rock1:3", which is processed as a single action.
    rewards->ProcessRewardAction(RewardContext::Debug, RewardString(fmt::format("{}", fmt::join(entries, ", "))),
                                 options);
}

void DeveloperOptionsTab::ProcessRandomItems_Instant() {
    GrantRandomItems(RewardOptions{.ForceRewardBoxFlow = false, .SuppressAnimations = false});
}

void DeveloperOptionsTab::ProcessRandomItems_InRewardBox() {
    // The chest number is drawn from the same shared generator before GrantRandomItems begins, so
    // one seed gives different items here than in the instant variant.
    GrantRandomItems(
        RewardOptions{.ForceRewardBoxFlow = true, .ChestId = fmt::format("Chest{}", Random::Shared().Between(1, 6))});
}

void DeveloperOptionsTab::TriggerRewardFlowUIQueue() {
    // Only asks for the reward box UI and grants nothing itself.
    MessageBroker::Default().Publish(
        UIQueueRequested{.Type = UIEventType::RewardBox, .Context = RewardContext::None, .AllowDuplicate = true});
}

void DeveloperOptionsTab::DisplayStoreChestOdds() {
    const auto* rewards = RequireService<IRewardService>("Reward Service");
    if (!rewards) return;
    for (const char* box : StoreChests) {
        DevLog.Info("-- Showing card odds for {}:", box);
        // Reads the odds from the service and rolls nothing; TestStoreChestOutcomes is the
        // counterpart that measures them.
        for (const auto& [rarity, odds] : rewards->GetRewardPoolOdds(box)) DevLog.Info("{}: {}", rarity, odds);
    }
}

void DeveloperOptionsTab::TestStoreChestOutcomes() {
    auto* rewards = RequireService<IRewardService>("Reward Service");
    if (!rewards) return;
    const std::optional<int> parsed = ParseInt(RewardsTestingTrials);
    if (!parsed)
        DevLog.Warn("Couldn't parse the number of trials specified ({}). Defaulting to 1 trial.", RewardsTestingTrials);
    // Text that doesn't parse means one trial. Zero or a negative number does parse and is kept:
    // the trial loop then doesn't run and the totals stay at 0.
    const int trials = parsed.value_or(1);
    const std::vector<std::string> chests{"RB_StoreChest_Tier9"};
    DevLog.Warn("Beginning test of store chests. Running {0} trials over {1} chests. This may take a moment...", trials,
                chests.size());

    for (const std::string& chest : chests) {
        DevLog.Warn("Starting test for {}...", chest);
        // The tallies start anew for each chest, so results of several chests wouldn't mix.
        int total = 0;
        std::vector<std::pair<std::string, int>> byRarity;
        std::vector<std::pair<std::string, int>> byAnimal;
        // A linear search over pairs keeps the keys in the order they were first seen, which is
        // also the order of the report. The cast to void lets the early return match the lambda's
        // void result.
        const auto add = [](std::vector<std::pair<std::string, int>>& counts, const std::string& key, int count) {
            for (auto& [id, sum] : counts)
                if (id == key) return static_cast<void>(sum += count);
            counts.emplace_back(key, count);
        };
        for (int trial = 0; trial < trials; ++trial) {
            // The rolled rewards are only counted; this method doesn't pass them to
            // ProcessRewardAction.
            for (const Reward& reward : rewards->GetRewardsFromRewardBox(chest)) {
                if (reward.Type != RewardType::AnimalCard) continue;
                ++total;
                // Animals add up the quantity while rarities below count rewards: one reward of 5
                // cards adds 5 to its animal but 1 to its rarity and to the total.
                add(byAnimal, reward.Id, reward.WholeQuantity());
                const std::string rarity = RarityOf(reward.Id);
                // Such a reward is already in the total, so the rarity percentages then add up to
                // less than 100.
                if (rarity.empty()) {
                    DevLog.Warn("Animal {} has no rarity. This is a data bug.", reward.Id);
                    continue;
                }
                add(byRarity, rarity, 1);
            }
        }
        DevLog.Info("Complete. Awarded {0} animal card rewards over {1} boxes.", total, trials);
        // With 2 rewards out of a total of 8 this gives 25 percent; without the casts, integer
        // division would give 0. The total can't be 0 here, as each rarity entry comes from a
        // reward that was counted first.
        for (const auto& [rarity, count] : byRarity)
            DevLog.Info("Rarity:{0} had {1} rewards: {2}%.", rarity, count,
                        NumberText(static_cast<float>(count) / static_cast<float>(total) * 100.0F, "0.0"));
        for (const auto& [animal, count] : byAnimal) DevLog.Info("Animal:{0} was awarded {1} times.", animal, count);
    }
}

// Kept for the life of the tab, as looking an animal up is slow next to a roll.
std::string DeveloperOptionsTab::RarityOf(const std::string& animalId) {
    if (const auto known = _animalRarity.find(animalId); known != _animalRarity.end()) return known->second;
    const auto* animals = FindService<IAnimalService>();
    // Failures return an empty string without being cached, so a later call tries again once the
    // service or the definition is there.
    if (!animals) return {};
    const auto animal = animals->GetAnimal(animalId);
    if (animal.HasError() || !animal.Response || !animal.Response->Definition) return {};
    return _animalRarity[animalId] = animal.Response->Definition->RarityId;
}

// The pass ends a minute ago, and the service notices it at once.
void DeveloperOptionsTab::ClearVIP() {
    if (auto* vip = FindService<IVIPService>()) {
        // The new expiry has to be set before CheckIfVipExpired, or the check would still see the
        // old one.
        vip->GetVIP()->ExpiresAt.Set(TimeHelper::CurrentUTCTimeInSeconds() - 60);
        vip->CheckIfVipExpired();
    }
}

// A week from now, not a week more on a running pass.
void DeveloperOptionsTab::AddVIP() {
    if (auto* vip = FindService<IVIPService>()) {
        // Counted from the current time, so a pass with ten days left is cut to seven.
        vip->GetVIP()->ExpiresAt.Set(TimeHelper::CurrentUTCTimeInSeconds() + VipWeekSeconds);
        vip->CheckIfVipExpired();
    }
}

} // namespace vallowyn
