/*
 * Provides the fixture for tests that build story templates in a real engine scene over the
 * running game. StartGame starts the game and then puts a recording resolver in place of its
 * content resolver; Build instantiates a template, and Named, Get and TapAt find and press what it
 * made.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/input/Input.h"
#include "engine/templates/TemplateLibrary.h"
#include "narrative/screens/NarrativeTags.h"
#include "support/SceneObjects.h"
#include "support/game/ScreenTest.h"
#include "ui/UiTags.h"

namespace vallowyn {

// Has every picture, and notes which keys are let go.
class NotedReleases final : public IAddressableContentResolver {
public:
    void ReleaseAssetByKey(const std::string& key) override { Released.push_back(key); }
    void ReleaseAll() override {}

    std::vector<std::string> Released;

private:
    // Answers before returning, with an asset around an empty picture pointer, so no test waits
    // for content and the error callback is never called.
    void Request(ContentKind, const std::string&, AssetCallback onComplete, ErrorCallback) override {
        onComplete(ContentAsset(PicturePtr()));
    }
};

// The real game under the story's own templates, on a screen of 1125 by 2436 units that a finger can tap.
class NarrativeScreenTest : public ScreenTest {
protected:
    NarrativeScreenTest() {
        RegisterUiTags(TheEngine.GetTemplates().Components());
        RegisterNarrativeTags(TheEngine.GetTemplates().Components());
    }

    void StartGame() {
        Start();
        ServiceContainer::Application().Replace<IAddressableContentResolver>(Releases);
    }

    void TearDown() override {
        // The scene's objects go first, while the game they were built over is still up.
        TheEngine.GetScene().DestroyAll();
        ScreenTest::TearDown();
    }

    GameObject& Build(std::string xml) {
        TheEngine.GetTemplates().Define("Test", std::move(xml));
        return TheEngine.GetTemplates().Get("Test").Instantiate();
    }

    GameObject& Named(std::string_view name) { return NamedObject(TheEngine.GetScene(), name); }

    template <class T>
    T& Get(std::string_view name) {
        T* component = Named(name).GetComponent<T>();
        // Throws so that a missing component fails the test with its name instead of a null
        // dereference.
        if (!component) throw std::runtime_error(std::string(name) + " lacks the component");
        return *component;
    }

    void TapAt(glm::vec2 position) {
        // Positions are given in screen units, but the input takes pixels. Frames run after the
        // press and again after the release, so the two are not handled in the same frame.
        const glm::vec2 pixels = TheEngine.GetScreen().ToPixels() * position;
        TheEngine.GetInput().PointerDown(0, pixels);
        RunFrames();
        TheEngine.GetInput().PointerUp(0, pixels);
        RunFrames();
    }

    Engine TheEngine{{"content"}};
    NotedReleases Releases;
};

} // namespace vallowyn
