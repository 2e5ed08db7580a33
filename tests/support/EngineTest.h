#pragma once

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/LoopTest.h"
#include "support/SceneObjects.h"

namespace vallowyn {

// The base of fixtures that need a scene: an engine with the game's content, and a finger that takes the real way in.
class EngineTest : public LoopTest {
protected:
    explicit EngineTest(std::vector<std::filesystem::path> packs = {"content"}) : TheEngine(std::move(packs)) {}

    Scene& TheScene() { return TheEngine.GetScene(); }
    Input& TheInput() { return TheEngine.GetInput(); }
    TemplateLibrary& Templates() { return TheEngine.GetTemplates(); }

    // Instantiates a template written in the test.
    GameObject& Build(std::string xml, GameObject* parent = nullptr) {
        Templates().Define("Test", std::move(xml));
        return Templates().Get("Test").Instantiate(parent);
    }

    // The same for elements on a screen canvas of 1125 by 2436 units, which then runs for a frame.
    GameObject& Show(const std::string& elements) {
        GameObject& canvas = Build("<Canvas>" + elements + "</Canvas>");
        RunFrames();
        return canvas;
    }

    // The first object of that name, active or not.
    GameObject& Named(std::string_view name) { return NamedObject(TheScene(), name); }

    template <class T>
    T& Get(std::string_view name) {
        T* component = Named(name).GetComponent<T>();
        if (!component) throw std::runtime_error(std::string(name) + " lacks the component");
        return *component;
    }

    glm::vec2 CenterOf(std::string_view name) { return ScreenBounds(Named(name)).value().Center(); }

    // These take screen positions, and each runs a frame.
    void PressAt(glm::vec2 position, int finger = 0) { Report(&Input::PointerDown, finger, position); }
    void MoveTo(glm::vec2 position, int finger = 0) { Report(&Input::PointerMove, finger, position); }
    void ReleaseAt(glm::vec2 position, int finger = 0) { Report(&Input::PointerUp, finger, position); }

    void Tap(std::string_view name) { TapAt(CenterOf(name)); }
    void TapAt(glm::vec2 position) {
        PressAt(position);
        ReleaseAt(position);
    }

    void Drag(glm::vec2 from, glm::vec2 to, int frames = 10) {
        PressAt(from);
        for (int frame = 1; frame <= frames; ++frame) MoveTo(glm::mix(from, to, float(frame) / float(frames)));
        ReleaseAt(to);
    }

    Engine TheEngine;

private:
    void Report(void (Input::*report)(int, glm::vec2), int finger, glm::vec2 position) {
        (TheInput().*report)(finger, TheEngine.GetScreen().ToPixels() * position);
        RunFrames();
    }
};

} // namespace vallowyn
