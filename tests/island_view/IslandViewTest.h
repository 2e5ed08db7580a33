#pragma once

#include <any>
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/services/ServiceContainer.h"
#include "core/threading/UserThread.h"
#include "support/game/GameTest.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// The form stack as the island's screens see it: what they opened, with which state.
struct NotedForms final : IForms {
    struct Opened {
        FormType Type;
        std::any State;
    };

    void Open(FormType formType, std::any state) override { Stack.push_back({formType, std::move(state)}); }
    void OpenWithPrevious(FormType formType, std::any state) override { Open(formType, std::move(state)); }
    void GoBackToForm(FormType) override {}
    void CloseAll() override { Stack.clear(); }
    void InvalidateAll() override { Stack.clear(); }
    bool IsFormOpen(FormType formType) const override {
        return std::ranges::any_of(Stack, [&](const Opened& form) { return form.Type == formType; });
    }
    bool IsAnyFormOpen(FormType) const override { return !Stack.empty(); }

    std::vector<Opened> Stack;
};

// The real game behind the island's screens, with a form stack that notes what it is asked, and a UI queue that runs
// each request at once and notes how each turn ends.
class IslandViewTest : public GameTest {
protected:
    IslandViewTest() {
        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<UIQueueRequested>(Owner, [this](const UIQueueRequested& request) {
            Requested.push_back(request.Type);
            if (request.OnStart) request.OnStart();
        });
        broker.Subscribe<UIFinished>(Owner, [this](const UIFinished& finished) { Finished.push_back(finished.Type); });
    }

    void StartGame() {
        Start();
        ServiceContainer::Application().Replace<IForms>(Forms);
        ViewInit::Initialize();
    }

    NotedForms Forms;
    std::vector<UIEventType> Requested;
    std::vector<UIEventType> Finished;
};

} // namespace vallowyn
