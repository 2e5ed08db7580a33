// Rewards: what the rows of boxes, tables and pools name, what a box's preview shows and what its description says.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "base/text/Strings.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/AdWatchModel.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/RewardTargets.h"
#include "contracts/economy/StoreDefinitions.h"
#include "contracts/island/MapDefinitions.h"
#include "core/helpers/DataHelper.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/CoreDefinitions.h"
#include "lint/Checks.h"
#include "progression/player/PlayerConditions.h"

namespace vallowyn::lint {
namespace {

// What a box can hand out: the kinds of reward, and the resources by id.
struct Gives {
    std::set<RewardType> Types;
    std::set<std::string> Resources;

    void Add(RewardType type, const std::string& id) {
        Types.insert(type);
        if (type == RewardType::Resource) Resources.insert(id);
    }
};

class BoxContents {
public:
    explicit BoxContents(const PackContext& context)
        : _boxes(context.Data->GetDefinitions<RewardBoxDefinition>()),
          _items(context.Data->GetDefinitions<RewardBoxItemDefinition>()),
          _tables(context.Data->GetDefinitions<LootTableDefinition>()),
          _pools(context.Data->GetDefinitions<RewardPoolDefinition>()) {}

    // Everything that opening the box may give, through its tables, pools and the boxes inside it.
    Gives Of(const RewardBoxDefinition& box) const {
        Gives gives;
        std::set<std::string> seen;
        AddBox(box.Id, gives, seen);
        return gives;
    }

    // The items of a box, in its order; those that do not exist are reported elsewhere.
    std::vector<std::shared_ptr<RewardBoxItemDefinition>> ItemsOf(const RewardBoxDefinition& box) const {
        std::vector<std::shared_ptr<RewardBoxItemDefinition>> items;
        for (const std::string& id : DataHelper::ParseCommaSeparated(box.RewardBoxItemIds)) {
            if (const auto item = _items.ValueOr(id)) items.push_back(item);
        }
        return items;
    }

    std::shared_ptr<RewardPoolDefinition> PoolOf(const std::string& rewardId) const {
        return _pools.ValueOr(rewardId.substr(0, rewardId.find('-')));
    }

private:
    void AddBox(const std::string& id, Gives& gives, std::set<std::string>& seen) const {
        const auto box = _boxes.ValueOr(id);
        if (!box || !seen.insert("box:" + id).second) return;
        for (const auto& item : ItemsOf(*box)) Add(item->RewardType, item->RewardId, gives, seen);
    }

    void Add(RewardType type, const std::string& id, Gives& gives, std::set<std::string>& seen) const {
        switch (type) {
        case RewardType::RewardBox: return AddBox(id, gives, seen);
        case RewardType::LootTable:
            if (const auto table = _tables.ValueOr(id); table && seen.insert("table:" + id).second) {
                for (const auto& row : table->Items) Add(row->RewardType, row->RewardId, gives, seen);
            }
            return;
        case RewardType::RewardPool:
            if (const auto pool = PoolOf(id); pool && seen.insert("pool:" + pool->Id).second) {
                for (const auto& item : pool->Items) Add(item->RewardType, item->RewardId, gives, seen);
            }
            return;
        default: gives.Add(type, id);
        }
    }

    DefinitionMap<RewardBoxDefinition> _boxes;
    DefinitionMap<RewardBoxItemDefinition> _items;
    DefinitionMap<LootTableDefinition> _tables;
    DefinitionMap<RewardPoolDefinition> _pools;
};

std::string NamesNothing(const std::string& missing) {
    return fmt::format("this names {}, which does not exist: the grant is refused, and the box's preview leaves it "
                       "out",
                       missing);
}

// Rows that name a reward by type and id, as boxes, tables and pools do. A row of a shared sheet serves every
// context, and is granted as nothing (and left out of the preview) only where what it names is missing; it names
// nothing when no context holds that.
void CheckRowNames(Report& report, const Pack& pack) {
    const PackContext& context = report.Context();
    const RewardTargets targets = RewardTargets::Of(*context.Data);
    std::vector<RewardTargets> everywhere;
    for (const PackContext& other : pack.Contexts) {
        if (other.IsPlayable()) everywhere.push_back(RewardTargets::Of(*other.Data));
    }
    const auto rarities = context.Data->GetDefinitions<RarityDefinition>();
    // The store draws its offers from these tables by rarity (or by object), and grants what it offers, never a row.
    std::set<std::string> storeTables;
    for (const auto& items : context.Rows<StoreItemsDefinition>()) {
        for (const auto& item : items->Items) storeTables.insert(item->LootTableId);
    }
    const auto missingIn = [&](std::string_view type) {
        const SheetFile* sheet = context.Sheet(type);
        const bool isShared = sheet && sheet->File.starts_with(fmt::format("data/{}/", StaticData::SharedContext));
        return [&targets, &everywhere, isShared](RewardType kind, const std::string& id) {
            const Reward reward(RewardAction::Grant, kind, id, 1);
            std::optional<std::string> named = targets.Missing(reward);
            if (named && isShared &&
                std::ranges::any_of(everywhere, [&](const RewardTargets& other) { return !other.Missing(reward); })) {
                named.reset();
            }
            return named;
        };
    };
    const auto inBoxes = missingIn(StaticDataContext::ClassToType<RewardBoxItemDefinition>());
    const auto inTables = missingIn(StaticDataContext::ClassToType<LootTableDefinition>());
    const auto inPools = missingIn(StaticDataContext::ClassToType<RewardPoolDefinition>());
    for (const auto& item : context.Rows<RewardBoxItemDefinition>()) {
        if (const auto named = inBoxes(item->RewardType, item->RewardId)) {
            report.On(*item, "reward_id", NamesNothing(*named));
        }
    }
    for (const auto& table : context.Rows<LootTableDefinition>()) {
        const bool isStore = storeTables.contains(table->Id);
        for (std::size_t i = 0; i < table->Items.size(); ++i) {
            const LootTableItem& row = *table->Items[i];
            if (isStore && rarities.contains(row.RewardId)) continue;
            if (const auto named = inTables(row.RewardType, row.RewardId)) {
                report.OnRow(*table, i, "reward_id", NamesNothing(*named));
            }
        }
    }
    for (const auto& pool : context.Rows<RewardPoolDefinition>()) {
        for (std::size_t i = 0; i < pool->Items.size(); ++i) {
            const RewardPoolItem& item = *pool->Items[i];
            if (const auto named = inPools(item.RewardType, item.RewardId)) {
                report.OnRow(*pool, i, "reward_id", NamesNothing(*named));
            }
        }
    }
}

// How many of a row a roll gives: some, and never a negative count, which the grant would read as taking. A count of
// 0 is written as a low minimum, never as the maximum.
std::optional<std::string> WrongCounts(int minimum, int maximum) {
    if (minimum >= 0 && maximum >= 1 && minimum <= maximum) return std::nullopt;
    return fmt::format("a row gives from min_count to max_count of what it names, from 0 or more up to 1 or more; "
                       "{} to {} gives nothing, or takes",
                       minimum, maximum);
}

void CheckRowCounts(Report& report) {
    const PackContext& context = report.Context();
    for (const auto& item : context.Rows<RewardBoxItemDefinition>()) {
        if (const auto wrong = WrongCounts(item->MinCount, item->MaxCount)) report.On(*item, "max_count", *wrong);
        if (item->DropChance <= 0) {
            report.On(*item, "drop_chance",
                      "an item drops with a chance above 0: the box's preview lists it, and it would never come");
        }
    }
    for (const auto& table : context.Rows<LootTableDefinition>()) {
        for (std::size_t i = 0; i < table->Items.size(); ++i) {
            const LootTableItem& row = *table->Items[i];
            if (const auto wrong = WrongCounts(row.MinCount, row.MaxCount))
                report.OnRow(*table, i, "max_count", *wrong);
        }
    }
}

// The preview of a box lists only the animal cards of the pools that it holds.
void CheckPreviews(Report& report, const BoxContents& contents) {
    std::set<std::string> reported;
    for (const auto& box : report.Context().Rows<RewardBoxDefinition>()) {
        for (const auto& item : contents.ItemsOf(*box)) {
            if (item->RewardType != RewardType::RewardPool) continue;
            const auto pool = contents.PoolOf(item->RewardId);
            if (!pool || !reported.insert(pool->Id).second) continue;
            for (std::size_t i = 0; i < pool->Items.size(); ++i) {
                if (pool->Items[i]->RewardType == RewardType::AnimalCard) continue;
                report.OnRow(*pool, i, "reward_type",
                             fmt::format("the box {} holds this pool, and a box's preview lists only the animal cards "
                                         "of its pools: it would hide this {}",
                                         box->Id, pool->Items[i]->RewardType));
            }
        }
    }
}

// From which player level each row of a pool can be drawn. A card is left out of the draw until its animal is home,
// which waits for the node it names, and a node for the level at which its group opens.
class PoolCandidates {
public:
    explicit PoolCandidates(const PackContext& context)
        : _animals(context.Data->GetDefinitions<AnimalDefinition>()),
          _rarities(context.Data->GetDefinitions<RarityDefinition>()) {
        for (const auto& group : context.Rows<NodeGroupDefinition>()) {
            const int level = LevelOf(group->PlayerCondition);
            for (const std::string& node : group->GetNodeIds()) _nodeLevels.emplace(node, level);
        }
    }

    bool HasAnimals() const { return !_animals.empty(); }

    // The lowest level at which the row can be drawn; none when it never can, as for a card of no enabled animal.
    std::optional<int> From(const RewardPoolItem& item) const {
        int level = LevelOf(item.PlayerConditions);
        if (item.RewardType != RewardType::AnimalCard || _rarities.contains(item.RewardId)) return level;
        const auto animal = _animals.ValueOr(item.RewardId);
        if (!animal || !animal->Enabled) return std::nullopt;
        return std::max(level, LevelOf(animal->PlayerCondition));
    }

private:
    // The level that the player-level and node pieces of conditions wait for; the other pieces wait for no level.
    int LevelOf(const std::string& conditions) const {
        int level = 1;
        for (const std::string& piece : DataHelper::ParseAmpersandSeparated(conditions)) {
            const std::optional<PlayerCondition> condition = PlayerConditions::Parse(piece);
            if (!condition) continue;
            if (condition->ConditionType == PlayerConditionType::NodeState) {
                const auto found = _nodeLevels.find(condition->ConditionKey);
                if (found != _nodeLevels.end()) level = std::max(level, found->second);
                continue;
            }
            if (condition->ConditionType != PlayerConditionType::PlayerLevel || !condition->ConditionValue.IsInteger())
                continue;
            const int value = condition->IntValue();
            switch (condition->ConditionOperator) {
            case PlayerConditionOperator::Equal:
            case PlayerConditionOperator::GreaterThanOrEqual: level = std::max(level, value); break;
            case PlayerConditionOperator::GreaterThan: level = std::max(level, value + 1); break;
            default: break;
            }
        }
        return level;
    }

    DefinitionMap<AnimalDefinition> _animals;
    DefinitionMap<RarityDefinition> _rarities;
    std::map<std::string, int> _nodeLevels;
};

// A pool rolls a rarity first and then draws among the rows of that rarity that can be drawn; a rarity with none gives
// nothing, with a warning, while the box's preview has promised a card. So from the lowest level at which a box row
// rolls its pool, every rarity that the row's table can roll has a row that can be drawn by then.
void CheckPoolRolls(Report& report) {
    const PackContext& context = report.Context();
    const PoolCandidates candidates(context);
    const auto pools = context.Data->GetDefinitions<RewardPoolDefinition>();
    const auto tables = context.Data->GetDefinitions<RarityWeightTableDefinition>();
    for (const auto& item : context.Rows<RewardBoxItemDefinition>()) {
        if (item->RewardType != RewardType::RewardPool) continue;
        const std::vector<std::string> parts = Split(item->RewardId, '-');
        if (parts.size() != 3) continue;
        const auto pool = pools.ValueOr(parts[0]);
        const auto table = tables.ValueOr(parts[1]);
        if (!pool || !table) continue;
        const int lowest = std::max(1, item->MinLevel);
        for (const auto& row : table->Items) {
            if (row->Weight <= 0) continue;
            std::optional<int> earliest;
            bool onlyCards = true;
            bool any = false;
            for (const auto& candidate : pool->Items) {
                if (candidate->RarityId != row->RarityId) continue;
                any = true;
                onlyCards = onlyCards && candidate->RewardType == RewardType::AnimalCard;
                if (const std::optional<int> from = candidates.From(*candidate))
                    earliest = std::min(earliest.value_or(*from), *from);
            }
            // A context without animals, such as an event's, grants no card of a shared sheet at all.
            if (any && onlyCards && !candidates.HasAnimals()) continue;
            if (!earliest) {
                report.On(*item, "reward_id",
                          fmt::format("the table {} rolls {}, and the pool {} holds nothing of that rarity that can "
                                      "be drawn: such a roll gives nothing",
                                      table->Id, row->RarityId, pool->Id));
            } else if (*earliest > lowest) {
                report.On(*item, "min_level",
                          fmt::format("from level {} this row rolls the pool {}, whose table {} can roll {}, and none "
                                      "of its {} can be drawn before level {}: such a roll gives nothing. Open the "
                                      "row from level {} or later, or roll a table without {}",
                                      lowest, pool->Id, table->Id, row->RarityId, row->RarityId, *earliest, *earliest,
                                      row->RarityId));
            }
        }
    }
}

bool HasWord(const std::string& text, std::string_view word) {
    const std::string lower = ToLower(text);
    for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
        const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
        if (starts) return true;
    }
    return false;
}

using TextsByKey = std::map<std::string, std::string, std::less<>>;

std::string TextOf(const TextsByKey& texts, const std::string& key) {
    const auto found = texts.find(key);
    return found == texts.end() ? std::string() : found->second;
}

// The currencies whose names are one word, by id, with that word in lower case and without its plural's "s".
std::vector<std::pair<std::string, std::string>> CurrencyWords(const PackContext& context, const TextsByKey& texts) {
    std::vector<std::pair<std::string, std::string>> currencies;
    for (const auto& [id, resource] : context.Data->GetDefinitions<ResourceDefinition>()) {
        std::string word = ToLower(TextOf(texts, resource->Name));
        if (word.ends_with('s')) word.pop_back();
        if (!word.empty() && word.find(' ') == std::string::npos) currencies.emplace_back(id, word);
    }
    return currencies;
}

// The words of a text, in lower case: runs of letters, digits and characters beyond plain ASCII.
std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words(1);
    for (const char c : ToLower(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || byte >= 0x80) {
            words.back() += c;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// A currency whose name is one word is written so everywhere: "paw print" beside "Pawprints" reads as two things.
void CheckCurrencySpellings(Report& report) {
    const TextsByKey texts = Texts(report.Context());
    const auto currencies = CurrencyWords(report.Context(), texts);
    for (const auto& [key, text] : texts) {
        const std::vector<std::string> words = WordsOf(text);
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const std::string joined = words[i] + words[i + 1];
            for (const auto& [id, word] : currencies) {
                if (joined != word && joined != word + 's') continue;
                report.OnSheet<LocalizationDefinition>(
                    fmt::format("{} writes \"{} {}\" in two words, where the name of {} is one: a thing has one name",
                                key, words[i], words[i + 1], id));
            }
        }
    }
}

// A description that names a card or a currency promises it.
void CheckPromises(Report& report, const BoxContents& contents) {
    const PackContext& context = report.Context();
    const TextsByKey texts = Texts(context);
    const auto textOf = [&](const std::string& key) { return TextOf(texts, key); };
    const auto currencies = CurrencyWords(context, texts);
    for (const auto& box : context.Rows<RewardBoxDefinition>()) {
        const std::string description = textOf(box->Description);
        if (description.empty()) continue;
        const Gives gives = contents.Of(*box);
        if (HasWord(description, "card") && !gives.Types.contains(RewardType::AnimalCard)) {
            report.On(*box, "description",
                      fmt::format("\"{}\" promises cards, and the box can give none", description));
        }
        for (const auto& [id, word] : currencies) {
            if (HasWord(description, word) && !gives.Resources.contains(id)) {
                report.On(*box, "description",
                          fmt::format("\"{}\" promises {}, and the box can give none", description, id));
            }
        }
    }
}

// The ad milestone's form shows the box that the next milestone gives, which is rolled ahead from a loot table.
void CheckAdMilestone(Report& report) {
    const PackContext& context = report.Context();
    const auto ads = context.Data->GetDefinition<AdWatchConfigurationDefinition>();
    if (!ads || ads->AdMilestoneReward.IsEmpty()) return;
    const Reward source = ads->AdMilestoneReward.ToReward();
    const auto table = context.Data->GetDefinitions<LootTableDefinition>().ValueOr(source.Id);
    if (source.Type != RewardType::LootTable || !table) {
        report.On(*ads, "ad_milestone_reward",
                  "the ad milestone's reward is one loot table, from which each milestone's box is rolled ahead");
        return;
    }
    for (std::size_t i = 0; i < table->Items.size(); ++i) {
        if (table->Items[i]->RewardType == RewardType::RewardBox) continue;
        report.OnRow(*table, i, "reward_type",
                     "the ad milestone rolls its reward from this table, and its form promises \"this box\": every "
                     "row is a reward box");
    }
}

} // namespace

std::map<std::string, std::string, std::less<>> Texts(const PackContext& context) {
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& sheet : context.Rows<LocalizationDefinition>()) {
        for (const auto& item : sheet->Items) texts.emplace(item->Id, item->Content);
    }
    return texts;
}

void CheckRewards(Report& report, const Pack& pack) {
    const BoxContents contents(report.Context());
    CheckRowNames(report, pack);
    CheckRowCounts(report);
    CheckPreviews(report, contents);
    CheckPoolRolls(report);
    CheckPromises(report, contents);
    CheckCurrencySpellings(report);
    CheckAdMilestone(report);
}

} // namespace vallowyn::lint
