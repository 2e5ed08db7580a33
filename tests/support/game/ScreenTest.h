#pragma once

#include <any>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ITaskProgress.h"
#include "contracts/ui/IToastSystem.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/threading/UserThread.h"
#include "support/backend/FakeScreens.h"
#include "support/game/GameTest.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// Hears which sounds the screens ask for; the device itself stays silent.
class HeardAudio final : public IAudioProducer {
public:
    bool Initialize() override { return true; }
    bool IsInitialized() const override { return true; }
    void LoadAudioSource(std::string_view) override {}
    void UnloadAudioSource(std::string_view) override {}
    void PlayAudioEventByGuid(SoundGuid guid) override { Played.push_back(NameOf(guid)); }
    void PlayAudioEventByGuid(SoundGuid guid, std::string_view, int) override { Played.push_back(NameOf(guid)); }
    void PlayAudioEventByName(std::string_view name) override { Played.emplace_back(name); }
    void PlayAudioEventByName(std::string_view name, std::string_view, int) override { Played.emplace_back(name); }
    void UpdateParamForGuid(SoundGuid guid, std::string_view param, float value) override {
        Params.push_back(NameOf(guid) + " " + std::string(param) + "=" + std::to_string(static_cast<int>(value)));
    }
    void SetVolumeOfAudioTrack(std::string_view, float) override {}
    SoundGuid GetGuidFromAudioEventName(std::string_view name) const override {
        _names.emplace_back(SoundGuid::Of(name), std::string(name));
        return SoundGuid::Of(name);
    }
    void StopAudioEventByGuid(SoundGuid guid) override { Stopped.push_back(NameOf(guid)); }
    void ReleaseAudioEventByGuid(SoundGuid) override {}
    void ForceStopAllAudio(bool) override {}
    void SetSfxVolume(int) override {}
    void SetMusicVolume(int) override {}
    void SetSpeechVolume(int) override {}
    int GetSfxVolume() const override { return 10; }
    int GetMusicVolume() const override { return 10; }
    int GetSpeechVolume() const override { return 10; }
    void AddAudioEventToIgnoreList(std::string_view) override {}
    void RemoveAudioEventFromIgnoreList(std::string_view) override {}
    void ClearIgnoreList() override {}

    std::vector<std::string> Played;
    std::vector<std::string> Stopped;
    std::vector<std::string> Params;

private:
    std::string NameOf(SoundGuid guid) const {
        for (const auto& [known, name] : _names)
            if (known == guid) return name;
        return "?";
    }

    mutable std::vector<std::pair<SoundGuid, std::string>> _names;
};

// Has the pictures that a test names, and no others.
class KnownPictures final : public IAddressableContentResolver {
public:
    void ReleaseAssetByKey(const std::string&) override {}
    void ReleaseAll() override {}

    std::set<std::string> Keys;

private:
    void Request(ContentKind, const std::string& key, AssetCallback onComplete, ErrorCallback onError) override {
        if (Keys.contains(key)) {
            onComplete(ContentAsset(PicturePtr()));
        } else if (onError) {
            onError();
        }
    }
};

// Notes the toasts.
class NotedToasts final : public IToastSystem {
public:
    void ShowGenericToast(const std::string& message, ToastLocation) override { Shown.push_back(message); }
    void ShowDebugToast(const std::string& message, ToastLocation) override { Shown.push_back(message); }
    void ShowIconToast(const std::string& message, const std::string&, const std::string&, ToastLocation) override {
        Shown.push_back(message);
    }
    void ShowTaskUpdatedToast(const ProgressModel&, const std::string& taskName, std::function<void()>) override {
        Shown.push_back(taskName);
    }
    void ShowToast(ToastType, std::any, ToastLocation) override {}
    void ClearToasts() override {}
    void ClearToastsAtLocation(ToastLocation) override {}

    std::vector<std::string> Shown;
};

// Every real service, with the screens' own services standing in for the shell: the forms are a stack with nothing on
// it, and the UI queue's requests and turn ends are noted for the test to play.
class ScreenTest : public GameTest {
protected:
    ScreenTest() {
        ViewInit::Initialize();
        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<UIQueueRequested>(Owner,
                                           [this](const UIQueueRequested& request) { Requests.push_back(request); });
        broker.Subscribe<UIFinished>(Owner, [this](const UIFinished& finished) { Finished.push_back(finished.Type); });
    }

    void Start() {
        GameTest::Start();
        ServiceContainer& container = ServiceContainer::Application();
        container.Replace<IForms>(Forms);
        container.Replace<IAudioProducer>(Audio);
        container.Replace<IAddressableContentResolver>(Pictures);
        container.Replace<IToastSystem>(Toasts);
        container.Replace<IDialog>(Dialogs);
        container.Replace<ISceneFlow>(Scenes);
        MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    }

    // Makes a view model as its view would, and lets its first refresh run.
    template <class T>
    std::shared_ptr<T> Open(std::any state = {}) {
        auto viewModel = MakeViewModel<T>();
        if constexpr (std::derived_from<T, IViewModelWithState>) viewModel->SetRawState(state);
        viewModel->Enable();
        RunFrames();
        return viewModel;
    }

    // Gives the queue's turn to the oldest request of that type.
    void StartTurn(UIEventType type) {
        for (auto request = Requests.begin(); request != Requests.end(); ++request) {
            if (request->Type != type) continue;
            const auto onStart = request->OnStart;
            Requests.erase(request);
            if (onStart) onStart();
            return;
        }
        FAIL() << "No request for " << EnumName(type);
    }

    int RequestsOf(UIEventType type) const {
        return static_cast<int>(std::ranges::count(Requests, type, &UIQueueRequested::Type));
    }
    int FinishedOf(UIEventType type) const { return static_cast<int>(std::ranges::count(Finished, type)); }

    FakeForms Forms;
    HeardAudio Audio;
    KnownPictures Pictures;
    NotedToasts Toasts;
    FakeDialog Dialogs;
    FakeSceneFlow Scenes;
    std::vector<UIQueueRequested> Requests;
    std::vector<UIEventType> Finished;
};

} // namespace vallowyn
