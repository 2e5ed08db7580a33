#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <malloc.h>

#include "app/Application.h"
#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ISceneFlow.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/templates/SceneLoader.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/game/GameTest.h"

namespace vallowyn {

// The real program from its launch, over every real service and the server in this process. Only the window is
// missing: the screens are found and tapped by name.
class Startup : public GameTest {
protected:
    Startup() {
        MessageBroker::Default().Subscribe<ContextFinishedLoading>(
            Owner, [this](const ContextFinishedLoading& loaded) { Arrivals.push_back(loaded.ContextId); });
    }

    void TearDown() override {
        Game.reset();
        GameTest::TearDown();
    }

    void Launch() {
        Game.emplace(ApplicationOptions{.Packs = {"content"}, .Outside = Client.Outside});
        Game->GetEngine().GetScreen().Resize({450, 974});
        // The island's own scene comes with its screens; a stand-in shows that the game got there.
        Game->GetEngine().GetTemplates().Define("Scenes/IdleLayer", R"(<Object name="Island"/>)");
    }

    std::string ActiveScene() { return Game->GetEngine().GetSceneLoader().ActiveSceneName(); }
    vallowyn::Run& TheRun() { return *Game->CurrentRun(); }

    // The first object of that name, below one of the other name when that is given.
    GameObject* Find(std::string_view name, std::string_view under = {}) {
        for (GameObject* object : Game->GetEngine().GetScene().AllObjects()) {
            if (object->Name() != name) continue;
            if (under.empty()) return object;
            for (GameObject* parent = object->Parent(); parent; parent = parent->Parent())
                if (parent->Name() == under) return object;
        }
        return nullptr;
    }

    void AwaitObject(std::string_view name, std::string_view under = {}) {
        RunUntil([&] { return Find(name, under) != nullptr; }, 200);
    }

    void Tap(std::string_view name, std::string_view under = {}) {
        AwaitObject(name, under);
        RunSeconds(0.5);
        Tap(*Find(name, under));
    }

    void Tap(const GameObject& object) {
        Engine& engine = Game->GetEngine();
        const glm::vec2 at = engine.GetScreen().ToPixels() * ScreenBounds(object).value().Center();
        engine.GetInput().PointerDown(0, at);
        RunFrames();
        engine.GetInput().PointerUp(0, at);
        RunFrames();
    }

    std::string TextOf(std::string_view name, std::string_view under) {
        RunFrames(2);
        return Find(name, under)->GetComponent<Label>()->Text();
    }

    // The labels of the dialog's buttons, in their order.
    std::vector<GameObject*> ButtonsOfTheDialog() {
        std::vector<GameObject*> buttons;
        for (GameObject* object : Game->GetEngine().GetScene().AllObjects()) {
            const GameObject* answer = object->Parent() ? object->Parent()->Parent() : nullptr;
            if (object->Name() == "Text" && object->IsActiveInHierarchy() && answer && answer->Parent() &&
                answer->Parent()->Name() == "Buttons")
                buttons.push_back(object);
        }
        return buttons;
    }

    // The terms are asked for before the context's scene, as long as the player has not accepted them.
    void ArriveOnTheIsland(bool acceptingTheTerms) {
        if (acceptingTheTerms) Tap("Accept", "PopUps");
        RunUntil([this] { return ActiveScene() == "IdleLayer" && !Arrivals.empty(); }, 200);
    }

    // What a run leaves in the places that outlive it: objects, listeners of the broker and of each phase of the
    // frame, and the heap (where the sanitizers keep no account of their own, it is 0).
    struct Footprint {
        std::size_t Objects = 0;
        std::size_t BrokerListeners = 0;
        std::vector<std::size_t> PhaseListeners;
        std::size_t Heap = 0;
    };

    Footprint Measure() {
        Footprint footprint{.Objects = Game->GetEngine().GetScene().AllObjects(Inactive::Include).size(),
                            .BrokerListeners = MessageBroker::Default().ListenerCount()};
        for (int phase = 0; phase <= static_cast<int>(FramePhase::Destruction); ++phase)
            footprint.PhaseListeners.push_back(FrameLoop::Current().On(static_cast<FramePhase>(phase)).ListenerCount());
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        return footprint;
#endif
#endif
        footprint.Heap = mallinfo2().uordblks;
        return footprint;
    }

    std::optional<Application> Game;
    std::vector<std::string> Arrivals;
};

} // namespace vallowyn
