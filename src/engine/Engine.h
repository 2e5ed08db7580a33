#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/canvas/Compositor.h"
#include "engine/canvas/Screen.h"
#include "engine/content/ContentCatalog.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundSystem.h"
#include "engine/text/Fonts.h"
#include "engine/world/World.h"

namespace vallowyn {

class SceneLoader;
class TemplateLibrary;

// Ties the scene, input, layout and the draw list to the phases of the current process's frame loop.
//
// The shell reports the window's size to GetScreen and raw events to GetInput, steps the loop, and then shows Frame.
class Engine final : public Scope {
public:
    // Content is looked up in the packs, where a later one overrides an earlier one.
    explicit Engine(std::vector<std::filesystem::path> packs, std::shared_ptr<IPictureDecoder> decoder = nullptr);
    ~Engine() override;

    // The engine of the current process, for code that is no component. Throws when there is none.
    static Engine& Current();

    Scene& GetScene() { return _scene; }
    Screen& GetScreen() { return _screen; }
    Input& GetInput() { return _input; }
    Colliders& GetColliders() { return _colliders; }
    Compositor& GetCompositor() { return _compositor; }
    World& GetWorld() { return _world; }
    SoundSystem& GetSounds() { return _sounds; }
    Fonts& GetFonts() { return _fonts; }
    ContentCatalog& GetContent() { return _content; }
    TemplateLibrary& GetTemplates() { return *_templates; }
    SceneLoader& GetSceneLoader() { return *_sceneLoader; }

    // What the last frame looks like. While its revision stands still there is nothing new to show.
    const DrawList& Frame() const { return _compositor.Frame(); }

    // The shell raises these: with true when the game goes to the background and false when it returns, and once
    // before it quits.
    Event<bool> Paused;
    Event<> Quitting;

private:
    void JoinFrameLoop();
    void FollowScreen();

    Fonts _fonts;
    ContentCatalog _content;
    SoundSystem _sounds{_content};
    Screen _screen;
    Colliders _colliders;
    Scene _scene{*this};
    World _world{_scene, _screen};
    Compositor _compositor{_scene};
    Input _input{_screen, _compositor, _colliders};
    std::unique_ptr<TemplateLibrary> _templates;
    std::unique_ptr<SceneLoader> _sceneLoader;
    bool _isSceneNew = false;
};

} // namespace vallowyn
