#pragma once

#include <map>
#include <vector>

#include "contracts/ui/IDialog.h"
#include "contracts/ui/IPopUps.h"
#include "engine/templates/Template.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// The pop-up layer of the UI root. Every open makes a new pop-up from the template "PopUps/<type>", over those that
// are open already; a pop-up destroys itself when its view model closes.
class PopUps final : public Component, public IPopUps {
public:
    static constexpr const char* TemplateFolder = "PopUps/";

    void Open(PopUpType popUpType, std::any state = {}) override;
    // Destroys them without closing their view models, so a dialog shut this way reports no button.
    void CloseAll() override;

    void PopUpClosed(ViewBase& view);

    // Oldest first.
    const std::vector<Handle<ViewBase>>& OpenedPopUps() const { return _openedPopUps; }

private:
    void OnAttached() override;

    std::map<PopUpType, Template> _popUps;
    std::vector<Handle<ViewBase>> _openedPopUps;
};

// The dialog that every part of the game shows its questions and notices in.
class GenericDialog final : public IDialog {
public:
    explicit GenericDialog(IPopUps& popUps) : _popUps(popUps) {}

    void Show(const std::string& title, const std::string& content, DialogButtons activeButtons,
              std::function<void(DialogButtons)> callback, bool canBeClosed) override;

private:
    IPopUps& _popUps;
};

} // namespace vallowyn
