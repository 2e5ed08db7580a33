#pragma once

#include <any>
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/threading/UserThread.h"
#include "support/HeardAudio.h"
#include "support/game/GameTest.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// Keeps every message of one type that the broker delivers while its owner lives.
template <class Message>
class Heard {
public:
    explicit Heard(const Scope& owner) {
        MessageBroker::Default().Subscribe<Message>(owner, [this](const Message& message) { All.push_back(message); });
    }

    std::size_t Count() const { return All.size(); }

    std::vector<Message> All;
};

// The real services over a few things to grant: currencies, a fox with abilities and an owl that take cards, two
// seeds, and boxes.
// The reward service's box requests are kept, for the test to hand on as the UI queue would.
class StoreUiTest : public GameTest {
protected:
    StoreUiTest() {
        ViewInit::Initialize();
        Sheet("AnimalDefinition",
              R"([{"id": "A_Fox", "rarity_id": "RR_Common", "animal_type": "AT_Wild", "presence": "Both",
                   "enabled": true, "card_icon": "🦊", "type": "Wild", "ability_modifier_id": "L_Fox"},
                  {"id": "A_Owl", "rarity_id": "RR_Special", "animal_type": "AT_Wild", "presence": "Both",
                   "enabled": true, "card_icon": "🦉"}])");
        Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
        // Quick paws grows at the fox's next level, and luck first comes with it.
        Sheet("AnimalAbilityDefinition",
              R"([{"id": "AB_Quick", "ability_type": "CriticalChance", "effect_name": "LOC_QUICKPAWS",
                   "effect_icon": "⏱️", "effect_value_format": "+{0:0}%"},
                  {"id": "AB_Luck", "ability_type": "CriticalChance", "effect_name": "LOC_LUCK"}])");
        Sheet("AnimalAbilityModifierDefinition", R"({"L_Fox": [
            {"level": 1, "animal_ability_id": "AB_Quick", "efficiency_formula": "0.1"},
            {"level": 2, "animal_ability_id": "AB_Quick", "efficiency_formula": "0.25"},
            {"level": 2, "animal_ability_id": "AB_Luck", "efficiency_formula": "0.5"}]})");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 10}, {"level": 2}],
                                           "RR_Special": [{"level": 1, "xp_required": 10}, {"level": 2}]})");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "becomes": "MO_Seed2", "icon": "🌱"},
                                           {"id": "MO_Seed2", "icon": "🌿"}])");
        MessageBroker::Default().Subscribe<UIQueueRequested>(Owner, [this](const UIQueueRequested& request) {
            if (request.Type == UIEventType::RewardBox) Requests.push_back(request.State);
        });
    }

    void TearDown() override {
        Services().Unregister<IAudioProducer>();
        GameTest::TearDown();
    }

    static ServiceContainer& Services() { return ServiceContainer::Application(); }

    // Hands the oldest kept request to the presentations, as the UI queue does when its turn comes.
    void Present() {
        ASSERT_FALSE(Requests.empty());
        const std::any state = Requests.front();
        Requests.erase(Requests.begin());
        MessageBroker::Default().Publish(UIRequested{UIEventType::RewardBox, state});
    }

    // Makes a view model as its view would, and lets it initialise.
    template <class T>
    std::shared_ptr<T> Shown() {
        Services().Replace<IAudioProducer>(Sounds);
        return Open<T>();
    }

    HeardAudio Sounds;
    std::vector<std::any> Requests;
};

} // namespace vallowyn
