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
#include "support/HeardAudio.h"
#include "support/backend/FakeScreens.h"
#include "support/game/GameTest.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// Has the pictures that a test names, and no others.
class KnownPictures final : public IAddressableContentResolver {
public:
    void ReleaseAssetByKey(const std::string&) override {}
    void ReleaseAll() override {}

    std::set<std::string> Keys;

private:
    // Answers before it returns, whatever the content kind. A known key gets an asset around a
    // default-made picture, enough to tell success from failure; an unknown key without an error
    // callback gets no answer at all.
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
    // Keeps the task's name only; the progress and the callback are dropped.
    void ShowTaskUpdatedToast(const ProgressModel&, const std::string& taskName, std::function<void()>) override {
        Shown.push_back(taskName);
    }
    // These leave Shown as it is: a toast of this form is not noted, and clearing does not remove
    // earlier entries.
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
        // Subscribing here, before any Start, means that requests made during the launch are noted
        // too. Start does not empty either list, so both carry over from one start to the next.
        broker.Subscribe<UIQueueRequested>(Owner,
                                           [this](const UIQueueRequested& request) { Requests.push_back(request); });
        broker.Subscribe<UIFinished>(Owner, [this](const UIFinished& finished) { Finished.push_back(finished.Type); });
    }

    void Start() {
        GameTest::Start();
        // Has to follow the base's start, which clears the container and registers the client's
        // own fakes. Only the container changes; the locator keeps the client's forms and scene
        // flow.
        ServiceContainer& container = ServiceContainer::Application();
        container.Replace<IForms>(Forms);
        container.Replace<IAudioProducer>(Audio);
        container.Replace<IAddressableContentResolver>(Pictures);
        container.Replace<IToastSystem>(Toasts);
        container.Replace<IDialog>(Dialogs);
        container.Replace<ISceneFlow>(Scenes);
        MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    }

    // Gives the queue's turn to the oldest request of that type.
    void StartTurn(UIEventType type) {
        for (auto request = Requests.begin(); request != Requests.end(); ++request) {
            if (request->Type != type) continue;
            // The callback is copied out because erasing destroys the request, and it runs after
            // the erasing because it may publish a new request, which would grow the list and
            // invalidate the iterator.
            const auto onStart = request->OnStart;
            Requests.erase(request);
            if (onStart) onStart();
            return;
        }
        FAIL() << "No request for " << EnumName(type);
    }

    // Counts the requests still waiting: with two of a type, one StartTurn leaves 1.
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
