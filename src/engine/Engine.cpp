/*
 * Connects the engine's parts to the phases of the frame loop and records the engine as the
 * current one of its process. Within a frame, input comes first, then updates, layout, drawing and
 * finally destruction. Changes to the screen reach the layout through FollowScreen.
 */
#include "engine/Engine.h"

#include <stdexcept>
#include <utility>

#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "engine/canvas/RectTransform.h"
#include "engine/templates/SceneLoader.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {
namespace {

// The lifetime tells whether the pointer may still be used, so nobody has to clear it when the
// engine goes.
struct CurrentEngine {
    Engine* Instance = nullptr;
    Lifetime InstanceLifetime;
};

} // namespace

Engine::Engine(std::vector<std::filesystem::path> packs, std::shared_ptr<IPictureDecoder> decoder)
    : _content(std::move(packs), _fonts, std::move(decoder)), _templates(std::make_unique<TemplateLibrary>(*this)),
      _sceneLoader(std::make_unique<SceneLoader>(*this)) {
    Process::Get<CurrentEngine>() = {this, WatchScope()};
    // The replay also runs FollowScreen for the current screen, so layout has an area before the
    // first change.
    _screen.Changed.SubscribeAndReplay(*this, [this] { FollowScreen(); });
    _screen.ProjectionChanged.Subscribe(*this, [this] { _scene.NoteVisibleChange(); });
    Adopt(*_sceneLoader);
    // Only noted here; the compositor is told in the Destruction phase, once the old scene is
    // gone.
    _sceneLoader->Loaded.Subscribe(*this, [this](const std::string&) { _isSceneNew = true; });
    JoinFrameLoop();
}

// Components take their leave of the engine's other parts, so they go while those are whole.
Engine::~Engine() {
    _scene.DestroyAll();
    EndScope();
    // The Destruction phase no longer reaches the engine, so its pass over the scene is run by
    // hand, with no time added.
    _scene.EndFrame(0);
}

Engine& Engine::Current() {
    const CurrentEngine& current = Process::Get<CurrentEngine>();
    if (!current.InstanceLifetime.IsAlive()) throw std::logic_error("No engine is running");
    return *current.Instance;
}

void Engine::JoinFrameLoop() {
    const FrameLoop& loop = FrameLoop::Current();
    // Input and sound run on unscaled time, so slowing or stopping game time does not hold them
    // up. The scene and camera use scaled time.
    loop.On(FramePhase::Input).Subscribe(*this, [this, &loop] { _input.Process(loop.UnscaledDeltaTime()); });
    loop.On(FramePhase::Update).Subscribe(*this, [this, &loop] { _scene.Update(loop.DeltaTime()); });
    loop.On(FramePhase::LateUpdate).Subscribe(*this, [this, &loop] {
        // The camera moves first, so components see its new position in their late update.
        _world.MoveCamera(loop.DeltaTime());
        _scene.LateUpdate(loop.DeltaTime());
    });
    loop.On(FramePhase::Layout).Subscribe(*this, [this] {
        // Whatever was made late in the frame still runs once before it is seen.
        _scene.RunNewComponents();
        // Runs after the new components, so that layout takes in what they changed.
        _scene.Layout().SettleAndAnnounce();
    });
    loop.On(FramePhase::Draw).Subscribe(*this, [this] {
        _world.PrepareToDraw();
        _compositor.Compose();
    });
    loop.On(FramePhase::EndOfFrame).Subscribe(*this, [this, &loop] { _sounds.PassSilently(loop.UnscaledDeltaTime()); });
    loop.On(FramePhase::Destruction).Subscribe(*this, [this, &loop] {
        _scene.EndFrame(loop.DeltaTime());
        // Only now is the old scene gone, with the quads that its elements kept.
        if (std::exchange(_isSceneNew, false)) _compositor.NoteNewScene();
    });
}

void Engine::FollowScreen() {
    _scene.Layout().SetScreenArea(_screen.LayoutArea());
    // Inactive canvases are included, so that one shown later does not keep a layout for the old
    // screen.
    for (RectTransform* rect : _scene.FindComponents<RectTransform>(Inactive::Include))
        if (rect->Attached().OwnCanvas) rect->Invalidate();
    _scene.NoteVisibleChange();
}

} // namespace vallowyn
