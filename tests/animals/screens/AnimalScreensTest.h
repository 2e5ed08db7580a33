#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animals/AnimalService.h"
#include "animals/screens/AnimalsTags.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/AnimalEvents.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/services/ServiceContainer.h"
#include "core/threading/UserThread.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/SceneObjects.h"
#include "support/game/GameTest.h"
#include "ui/UiTags.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// The real services over a few rows of island animals, with a scene to put them in. The owl lives on the glade,
// whose camera anchor the scene holds; the fox sleeps by day and has a node that the island does not show; the
// stoat is exempt from sleeping and lives nowhere.
class AnimalScreensTest : public GameTest {
protected:
    AnimalScreensTest() {
        RegisterUiTags(TheEngine.GetTemplates().Components());
        RegisterAnimalsTags(TheEngine.GetTemplates().Components());
        Sheet("AnimalTypeDefinition", R"([{"id": "T_Wild"}])");
        Sheet("AnimalDefinition", R"([
            {"id": "A_Owl", "name": "LOC_OWL", "rarity_id": "RR_Common", "animal_type": "T_Wild", "presence": "Both",
             "art_asset": "Animals/A_Hedgehog", "celebration_animations_available": 3, "enabled": true},
            {"id": "A_Fox", "name": "LOC_FOX", "rarity_id": "RR_Common", "animal_type": "T_Wild", "presence": "Night",
             "enabled": true},
            {"id": "A_Stoat", "name": "LOC_STOAT", "rarity_id": "RR_Common", "animal_type": "T_Wild",
             "presence": "Both", "exempt_from_sleep_animation": true, "enabled": true}])");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 100}, {"level": 2}]})");
        Sheet("NodeDefinition", R"([{"id": "N_Glade", "animal_id": "A_Owl"}, {"id": "N_Den", "animal_id": "A_Fox"}])");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "icon": "🌱"}])");
    }

    void TearDown() override {
        TheEngine.GetScene().DestroyAll();
        GameTest::TearDown();
    }

    // Starts the game, and lends the scene what the UI root would give it.
    void Play() {
        Start();
        ViewInit::Initialize();
        ServiceContainer::Application().Replace<IAddressableContentResolver>(Resolver);
    }

    GameObject& Build(std::string xml, GameObject* parent = nullptr) {
        TheEngine.GetTemplates().Define("Test", std::move(xml));
        return TheEngine.GetTemplates().Get("Test").Instantiate(parent);
    }

    GameObject& Named(std::string_view name) { return NamedObject(TheEngine.GetScene(), name); }

    std::shared_ptr<AnimalModel> Animal(const std::string& id) { return Game().Animals.GetAnimal(id).Response; }

    // Records every message of a type that is published from now on.
    template <class Message>
    std::shared_ptr<std::vector<Message>> Heard() {
        auto heard = std::make_shared<std::vector<Message>>();
        MessageBroker::Default().Subscribe<Message>(Owner,
                                                    [heard](const Message& message) { heard->push_back(message); });
        return heard;
    }

    std::shared_ptr<std::vector<std::vector<std::string>>> ReportedTags() {
        auto reported = std::make_shared<std::vector<std::vector<std::string>>>();
        MessageBroker::Default().Subscribe<TagsReported>(
            Owner, [reported](const TagsReported& tags) { reported->push_back(tags.Tags); });
        return reported;
    }

    Engine TheEngine{{"content"}};
    InstalledContent Installed{TheEngine};
    AddressableContentResolver Resolver{Installed};
};

} // namespace vallowyn
