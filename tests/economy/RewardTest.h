#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "animals/AnimalService.h"
#include "base/reactive/MessageBroker.h"
#include "island/map/NodeService.h"
#include "merge/board/MergeService.h"
#include "support/game/GameTest.h"

namespace vallowyn {

// Keeps every message of one type that the broker delivers while its owner lives.
template <class Message>
class Recorded {
public:
    explicit Recorded(const Scope& owner) {
        MessageBroker::Default().Subscribe<Message>(owner, [this](const Message& message) { All.push_back(message); });
    }

    std::vector<Message> All;
};

// One row of the reward-box item sheet: what it gives, how likely, and how many. `More` holds further members as JSON.
struct BoxItem {
    std::string Id;
    std::string Type;
    std::string RewardId;
    double Chance = 1;
    int Min = 1;
    int Max = 1;
    std::string More;
};

// The reward-box item sheet of these rows, in their order.
inline std::string BoxItems(std::initializer_list<BoxItem> items) {
    std::string rows;
    for (const BoxItem& item : items) {
        if (!rows.empty()) rows += ", ";
        rows += fmt::format(R"({{"id": "{}", "reward_type": "{}", "reward_id": "{}", "drop_chance": {}, )"
                            R"("min_count": {}, "max_count": {}{}{}}})",
                            item.Id, item.Type, item.RewardId, item.Chance, item.Min, item.Max,
                            item.More.empty() ? "" : ", ", item.More);
    }
    return "[" + rows + "]";
}

// The rules' fixture with a few things to grant: a fox that takes cards, two kinds of seed, and a shut map node.
class RewardTest : public GameTest {
protected:
    RewardTest() {
        Sheet(
            "AnimalDefinition",
            R"([{"id": "A_Fox", "rarity_id": "RR_Common", "animal_type": "AT_Wild", "presence": "Both", "enabled": true},
                  {"id": "A_Owl", "rarity_id": "RR_Special", "animal_type": "AT_Wild", "presence": "Both",
                   "enabled": true}])");
        Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 10}, {"level": 2}],
                                           "RR_Special": [{"level": 1, "xp_required": 10}, {"level": 2}]})");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "becomes": "MO_Seed2"}, {"id": "MO_Seed2"}])");
        Sheet("NodeDefinition", R"([{"id": "N_Glade", "initial_state": "PlayerProgression"}])");
    }

    int Seeds(const std::string& id = "MO_Seed1") { return Game().Merge.GetMergeObjectBalance(id); }
    int FoxXP() { return Game().Animals.GetAnimal("A_Fox").Response->XP.Value(); }
    bool IsGladeOpen() { return Game().Nodes.GetNode("N_Glade")->State.Value() == NodeState::Unlocked; }
};

} // namespace vallowyn
