#pragma once

#include <cstdint>

#include "core/commands/CommandBase.h"

namespace vallowyn {

class IAudioProducer;
class ISceneFlow;
class Run;
class UiCanvas;

// Brings up the hosted backend and signs the device in. A sign-in that fails or outlasts the time-out is an error.
class InitBackendCommand final : public CommandBase {
public:
    static constexpr int TimeoutSeconds = 61;

    explicit InitBackendCommand(Run& run) : _run(run) {}

private:
    void OnExecute() override;

    Run& _run;
};

// Makes the static-data and save objects and the context manager, then logs in to the game server, which lists the
// game's contexts.
class InitGameContextCommand final : public CommandBase {
public:
    InitGameContextCommand(Run& run, ISceneFlow& sceneFlow) : _run(run), _sceneFlow(sceneFlow) {}

private:
    void OnExecute() override;

    Run& _run;
    ISceneFlow& _sceneFlow;
};

// Makes every game service, in one frame. A service that cannot be made fails the step.
class LoadServicesCommand final : public CommandBase {
public:
    explicit LoadServicesCommand(Run& run) : _run(run) {}

private:
    void OnExecute() override;

    Run& _run;
};

// Hands the systems of the UI root to the service container, and the services to the UI root.
class LoadSystemsCommand final : public CommandBase {
public:
    LoadSystemsCommand(Run& run, UiCanvas& canvas, IAudioProducer& audioProducer)
        : _run(run), _canvas(canvas), _audioProducer(audioProducer) {}

private:
    void OnExecute() override;
    void RegisterSystems();
    void WireCanvas();

    Run& _run;
    UiCanvas& _canvas;
    IAudioProducer& _audioProducer;
};

} // namespace vallowyn

namespace vallowyn {

class IStoredSettings;

// The player's data is being reset for a new version of the game; the start-up says nothing of it.
class MigratePlayerException : public std::exception {};

// Resets the account when the application's version differs from the one last seen. It is no step of the start-up.
class MigratePlayerDataCommand final : public CommandBase {
public:
    static constexpr const char* LastKnownAppVersionKey = "LastKnownAppVersion";

    explicit MigratePlayerDataCommand(IStoredSettings& settings) : _settings(settings) {}

private:
    void OnExecute() override;

    IStoredSettings& _settings;
};

} // namespace vallowyn
