/*
 * Replaces dialogs, scene changes and forms with plain records that a test can read and alter.
 * Nothing is drawn, and a dialog waits until the test calls its stored answer.
 */
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/FrameLoop.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ISceneFlow.h"

// What services see of the screens, in a test that has none.
namespace vallowyn {

// Keeps the dialogs that were shown, for the test to answer.
class FakeDialog final : public IDialog {
public:
    struct Entry {
        std::string Title;
        std::string Content;
        DialogButtons Buttons;
        // Empty if the caller passed no callback, so a test may call it only where one was given.
        std::function<void(DialogButtons)> Answer;
    };

    void Show(const std::string& title, const std::string& content, DialogButtons activeButtons,
              std::function<void(DialogButtons)> callback, bool) override {
        Shown.push_back({title, content, activeButtons, std::move(callback)});
    }

    std::vector<Entry> Shown;
};

// Arrives at every scene on the next frame.
class FakeSceneFlow final : public Scope, public ISceneFlow {
public:
    void TransitTo(GameScene gameScene, std::function<void()> onSceneLoaded, const TransitionOptions&) override {
        // The scene counts as active at once; only the callback waits for the next frame, so
        // between the two IsActiveScene is already true.
        Scene = gameScene;
        if (onSceneLoaded) OnNextFrame(*this, std::move(onSceneLoaded));
    }

    bool IsActiveScene(GameScene gameScene) const override { return Scene == gameScene; }

    GameScene Scene = GameScene::Loading;
};

// A stack of forms with nothing on the screen.
class FakeForms final : public IForms {
public:
    void Open(FormType formType, std::any state) override {
        // A form that is already open stays where it is in the stack and keeps its old state; the
        // new state is dropped.
        if (!IsFormOpen(formType)) Stack.emplace_back(formType, std::move(state));
    }
    void OpenWithPrevious(FormType formType, std::any state) override { Open(formType, std::move(state)); }
    // Closes what lies above the form. If it is not on the stack at all, everything is closed.
    void GoBackToForm(FormType formType) override {
        while (!Stack.empty() && Stack.back().first != formType) Stack.pop_back();
    }
    void CloseAll() override { Stack.clear(); }
    void InvalidateAll() override { ++TimesInvalidated; }

    bool IsFormOpen(FormType formType) const override {
        return std::ranges::any_of(Stack, [&](const auto& form) { return form.first == formType; });
    }
    // With a store and a pass form open, leaving out the store still gives true; with the store
    // alone it gives false.
    bool IsAnyFormOpen(FormType excludeFormType) const override {
        return std::ranges::any_of(Stack, [&](const auto& form) { return form.first != excludeFormType; });
    }

    // The last entry is the form on top. Tests may add entries directly, which skips the check for
    // duplicates in Open.
    std::vector<std::pair<FormType, std::any>> Stack;
    int TimesInvalidated = 0;
};

} // namespace vallowyn
