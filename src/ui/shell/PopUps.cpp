/*
 * Opens pop-ups by type as template instances under this layer's object and keeps a handle to each
 * opened view until it reports its closing or CloseAll destroys it. Open finds the template,
 * instantiates it, gives its view the state and the closing callback, and lists the view last.
 * GenericDialog packs its arguments into a DialogPopUpState and goes the same way.
 */
#include "ui/shell/PopUps.h"

#include <algorithm>

#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/shell/DialogPopUp.h"

namespace vallowyn {
namespace {

constexpr Logger PopUpsLog("PopUps");

} // namespace

void PopUps::OnAttached() {
    Object().GetOrAddComponent<RectTransform>();
}

void PopUps::Open(PopUpType popUpType, std::any state) {
    auto known = _popUps.find(popUpType);
    // A failed lookup is stored too, so a type without a template logs the error at each open but
    // is searched for only once.
    if (known == _popUps.end())
        known = _popUps.emplace(popUpType, GetEngine().GetTemplates().Find(TemplateFolder + EnumName(popUpType))).first;
    if (!known->second) {
        PopUpsLog.Error("There is no template {}{}.", TemplateFolder, EnumName(popUpType));
        return;
    }

    GameObject& popUp = known->second.Instantiate(&Object());
    ViewBase* view = popUp.GetComponent<ViewBase>();
    if (!view) {
        PopUpsLog.Error("The pop-up {} has no view.", EnumName(popUpType));
        popUp.Destroy();
        return;
    }
    view->SetRawState(std::move(state));
    view->ClosedCallback = [this](ViewBase& closed) { PopUpClosed(closed); };
    if (RectTransform* rect = popUp.Rect()) rect->Stretch();
    _openedPopUps.emplace_back(*view);
}

void PopUps::PopUpClosed(ViewBase& view) {
    // Handles whose views are already gone leave in the same sweep.
    std::erase_if(_openedPopUps, [&](const Handle<ViewBase>& open) { return open == &view || !open; });
}

void PopUps::CloseAll() {
    // The list is emptied before the first Destroy, so a closing callback set off by it cannot
    // change the list being walked.
    for (const Handle<ViewBase>& open : std::exchange(_openedPopUps, {}))
        if (open) open->Object().Destroy();
}

void GenericDialog::Show(const std::string& title, const std::string& content, DialogButtons activeButtons,
                         std::function<void(DialogButtons)> callback, bool canBeClosed) {
    _popUps.Open(PopUpType::DialogPopUp, DialogPopUpState{.Title = title,
                                                          .Content = content,
                                                          .Buttons = activeButtons,
                                                          .ClickCallback = std::move(callback),
                                                          .CanBeClosed = canBeClosed});
}

} // namespace vallowyn
