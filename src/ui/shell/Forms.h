#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contracts/ui/IForms.h"
#include "engine/templates/Template.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class IDialog;
class IPermissionService;
class TelemetryAPI;

// One form on the stack.
struct FormViewItem {
    Handle<ViewBase> FormView;
    FormType Type = {}; // None
};

// The forms layer of the UI root: a stack of full-screen forms, made from the templates "Forms/<type>". Each type has
// one instance at most, which is kept while it is only hidden and opened again with its next state.
class Forms final : public Component, public IForms {
public:
    static constexpr const char* TemplateFolder = "Forms/";

    // Each scene load hands these over again. Any of them may be missing before the services exist.
    void Initialize(TelemetryAPI* telemetryAPI, IDialog* dialog, IPermissionService* permissionService);

    void Open(FormType formType, std::any state = {}) override;
    void OpenWithPrevious(FormType formType, std::any state = {}) override;
    void GoBackToForm(FormType formType) override;
    void CloseAll() override;
    void InvalidateAll() override;
    bool IsFormOpen(FormType formType) const override;
    bool IsAnyFormOpen(FormType excludeFormType = {}) const override; // None

    // Reads the forms' templates into the form that copies are made from, one template in each frame from the next on,
    // then builds a copy of each form, one in each frame, and then, a few in each frame, the rows that their lists ask
    // to have ready ("ahead"), so that their first opening only starts the form and takes its rows. For the largest
    // forms, once the first scene after the loading screen stands. A broken template is left for the opening to
    // report. `then` runs in a frame of its own after the last.
    void PrepareAhead(const std::vector<FormType>& formTypes, std::function<void()> then = {});
    // Whether every row that the prepared lists ask to have ready has been built.
    bool HasBuiltRowsAhead() const;
    // A template whose lists have built rows themselves, past the copies that they ask to have ready together: a
    // first opening that shows more rows than that builds the rest in its own frame.
    struct RowsPastAhead {
        std::string Row;
        int Ahead = 0;
        std::size_t BuiltPast = 0;
    };
    std::vector<RowsPastAhead> RowsBuiltPastAhead() const;

    // Pops the top form, whichever form asked, and shows the one beneath.
    void GoBack();
    // A form that closes itself closes them all.
    void FormClosed(ViewBase& view);

    const std::vector<FormViewItem>& Chain() const { return _chain; }

private:
    void OnAttached() override;

    void Open(FormType formType, std::any state, bool withPrevious);
    bool IsAllowed(FormType formType) const;
    const Template& TemplateOf(FormType formType);
    GameObject* InstanceOf(FormType formType, const Template& form);
    void PlaceOnTop(GameObject& form, ViewBase& view, bool withPrevious);
    void FollowLeaving(FormType formType, ViewBase& view);
    void Forget(const ViewBase& view);
    void CloseView(ViewBase& view);

    void NoteRowsAhead(const GameObject& preparedCopy);
    void ContinueAhead();
    void DoSomeAhead();
    void BuildSomeRowsAhead();
    void BuildFormAhead();

    struct RowsAhead {
        Template Row;
        int Count = 0;
    };

    std::map<FormType, Template> _forms;
    std::vector<FormType> _formsAhead;
    std::vector<Template> _templatesAhead;
    std::vector<Template> _preparedAhead;
    std::vector<Template> _formCopiesAhead;
    std::vector<RowsAhead> _rowsAhead;
    // Each template of rows asked for ahead once, with the count that its lists ask for together.
    std::vector<RowsAhead> _rowsAsked;
    Handle<GameObject> _rowsAheadHolder;
    Handle<GameObject> _formsAheadHolder;
    std::function<void()> _afterAhead;
    std::map<FormType, Handle<GameObject>> _instantiatedForms;
    std::vector<FormViewItem> _chain;
    TelemetryAPI* _telemetryAPI = nullptr;
    IDialog* _dialog = nullptr;
    IPermissionService* _permissionService = nullptr;
};

} // namespace vallowyn
