#include "ui/shell/Forms.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IDialog.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/mvvm/ListBinding.h"

namespace vallowyn {
namespace {

constexpr Logger FormsLog("Forms");

// The forms that only a player with the feature may see.
std::optional<Feature> GateOf(FormType formType) {
    switch (formType) {
    case FormType::TreeWalletForm: return Feature::RealTree;
    case FormType::StoreForm: return Feature::Store;
    default: return std::nullopt;
    }
}

// The locked screen's message names the level that opens the feature, where a level does.
std::string WhenItOpens(const IPermissionService& permissions, Feature feature) {
    const std::optional<int> level = permissions.GetOpeningLevel(feature);
    const auto* texts = ServiceLocator::Get<ILocalizationService>();
    if (!level || !texts) return "LOC_ERROR_FEATURE_UNAVAILABLE_COPY";
    return texts->Get("LOC_ERROR_FEATURE_UNAVAILABLE_LEVEL", std::to_string(*level));
}

void Stretch(GameObject& form) {
    if (RectTransform* rect = form.Rect()) rect->Stretch();
}

} // namespace

void Forms::OnAttached() {
    Object().GetOrAddComponent<RectTransform>();
}

void Forms::Initialize(TelemetryAPI* telemetryAPI, IDialog* dialog, IPermissionService* permissionService) {
    _telemetryAPI = telemetryAPI;
    _dialog = dialog;
    _permissionService = permissionService;
}

void Forms::Open(FormType formType, std::any state) {
    Open(formType, std::move(state), false);
}

void Forms::OpenWithPrevious(FormType formType, std::any state) {
    Open(formType, std::move(state), true);
}

void Forms::Open(FormType formType, std::any state, bool withPrevious) {
    if (IsFormOpen(formType) || !IsAllowed(formType)) return;

    const Template& form = TemplateOf(formType);
    if (!form) {
        FormsLog.Error("There is no template {}{}.", TemplateFolder, EnumName(formType));
        return;
    }
    const bool isNew = !_instantiatedForms[formType];
    GameObject* instance = InstanceOf(formType, form);
    if (!instance) return;
    instance->SetLayerWithChildren(UiLayer);

    ViewBase* view = instance->GetComponent<ViewBase>();
    if (!view) {
        FormsLog.Error("The form {} has no view.", EnumName(formType));
        instance->Destroy();
        return;
    }
    view->SetRawState(std::move(state));
    if (isNew) FollowLeaving(formType, *view);

    PlaceOnTop(*instance, *view, withPrevious);
    if (_telemetryAPI) _telemetryAPI->LogTelemetry(TagEvent::FormOpened, {{"Name", EnumName(formType)}});
    _chain.push_back({*view, formType});
}

bool Forms::IsAllowed(FormType formType) const {
    const std::optional<Feature> gate = GateOf(formType);
    if (!gate || !_permissionService || _permissionService->HasPermission(*gate)) return true;
    if (_dialog) {
        _dialog->Show(
            "LOC_ERROR_FEATURE_UNAVAILABLE_BANNER", WhenItOpens(*_permissionService, *gate), DialogButtons::Ok,
            [](DialogButtons) {}, true);
    }
    return false;
}

void Forms::PrepareAhead(const std::vector<FormType>& formTypes, std::function<void()> then) {
    _formsAhead.insert(_formsAhead.end(), formTypes.begin(), formTypes.end());
    _afterAhead = std::move(then);
    ContinueAhead();
}

void Forms::NoteRowsAhead(const GameObject& preparedCopy) {
    for (const ListBinding* list : preparedCopy.GetComponentsInChildren<ListBinding>(Inactive::Include)) {
        if (list->RowsAhead <= 0 || !list->ItemTemplate) continue;
        _rowsAhead.push_back({list->ItemTemplate, list->RowsAhead});
        const auto asked = std::ranges::find(_rowsAsked, list->ItemTemplate, &RowsAhead::Row);
        if (asked == _rowsAsked.end()) {
            _rowsAsked.push_back({list->ItemTemplate, list->RowsAhead});
        } else {
            asked->Count += list->RowsAhead;
        }
    }
}

bool Forms::HasBuiltRowsAhead() const {
    return !_rowsAsked.empty() && _formsAhead.empty() && _templatesAhead.empty() && _formCopiesAhead.empty() &&
           _rowsAhead.empty();
}

std::vector<Forms::RowsPastAhead> Forms::RowsBuiltPastAhead() const {
    std::vector<RowsPastAhead> past;
    for (const RowsAhead& asked : _rowsAsked)
        if (const std::size_t built = asked.Row.CopiesBuiltPastAhead(); built > 0)
            past.push_back({asked.Row.Name(), asked.Count, built});
    return past;
}

void Forms::ContinueAhead() {
    if (!_formsAhead.empty() || !_templatesAhead.empty() || !_formCopiesAhead.empty() || !_rowsAhead.empty()) {
        OnNextFrame(*this, [this] { DoSomeAhead(); });
    } else if (_afterAhead) {
        OnNextFrame(*this, std::exchange(_afterAhead, {}));
    }
}

// A form's file is read in one frame and each of its templates prepared in another, since the largest take a few
// milliseconds each; the rows come last, once every list has been seen.
void Forms::DoSomeAhead() {
    if (!_templatesAhead.empty()) {
        const Template next = _templatesAhead.front();
        _templatesAhead.erase(_templatesAhead.begin());
        if (std::ranges::find(_preparedAhead, next) == _preparedAhead.end()) {
            _preparedAhead.push_back(next);
            try {
                const std::vector<Template> named =
                    next.PrepareAlone([this](const GameObject& copy) { NoteRowsAhead(copy); });
                _templatesAhead.insert(_templatesAhead.end(), named.begin(), named.end());
            } catch (const TemplateError& error) {
                FormsLog.Debug("{} was not prepared: {}", next.Name(), error.what());
            }
        }
    } else if (!_formsAhead.empty()) {
        const FormType formType = _formsAhead.front();
        _formsAhead.erase(_formsAhead.begin());
        if (const Template& form = TemplateOf(formType)) {
            _templatesAhead.push_back(form);
            _formCopiesAhead.push_back(form);
        }
    } else if (!_formCopiesAhead.empty()) {
        BuildFormAhead();
    } else {
        BuildSomeRowsAhead();
    }
    ContinueAhead();
}

// On the layer of the forms' own object, where Open takes it.
void Forms::BuildFormAhead() {
    if (!_formsAheadHolder) {
        GameObject& holder = Object().CreateChild("FormsAhead");
        holder.SetActive(false);
        _formsAheadHolder = holder;
    }
    const Template form = _formCopiesAhead.front();
    _formCopiesAhead.erase(_formCopiesAhead.begin());
    try {
        form.BuildAhead(*_formsAheadHolder);
    } catch (const TemplateError& error) {
        FormsLog.Debug("{} was not built ahead: {}", form.Name(), error.what());
    }
}

// Each row of the board costs about a twentieth of a millisecond, a card of the store a little more.
void Forms::BuildSomeRowsAhead() {
    constexpr int RowsEachFrame = 3;
    if (!_rowsAheadHolder) {
        // On the layer that every form is given, which the rows are taken to.
        GameObject& holder = Object().CreateChild("RowsAhead");
        holder.SetLayer(UiLayer);
        holder.SetActive(false);
        _rowsAheadHolder = holder;
    }
    for (int built = 0; built < RowsEachFrame && !_rowsAhead.empty(); ++built) {
        RowsAhead& next = _rowsAhead.front();
        try {
            next.Row.BuildAhead(*_rowsAheadHolder);
            --next.Count;
        } catch (const TemplateError& error) {
            FormsLog.Debug("{} was not built ahead: {}", next.Row.Name(), error.what());
            next.Count = 0;
        }
        if (next.Count <= 0) _rowsAhead.erase(_rowsAhead.begin());
    }
}

// A type is looked up once, even when it has no template.
const Template& Forms::TemplateOf(FormType formType) {
    auto known = _forms.find(formType);
    if (known == _forms.end())
        known = _forms.emplace(formType, GetEngine().GetTemplates().Find(TemplateFolder + EnumName(formType))).first;
    return known->second;
}

GameObject* Forms::InstanceOf(FormType formType, const Template& form) {
    Handle<GameObject>& instance = _instantiatedForms[formType];
    if (!instance) instance = form.Instantiate(&Object());
    return instance.Get();
}

void Forms::PlaceOnTop(GameObject& form, ViewBase& view, bool withPrevious) {
    if (!_chain.empty()) {
        ViewBase* top = _chain.back().FormView.Get();
        if (!withPrevious && top) top->Hide();
        const Canvas* below = top ? top->Object().GetComponent<Canvas>() : nullptr;
        if (auto* canvas = form.GetComponent<Canvas>(); withPrevious && canvas && below)
            canvas->SetSortingOrder(std::max(canvas->SortingOrder(), below->SortingOrder() + 1));
    }
    // The newest form is drawn over the others whichever it is.
    form.SetSiblingIndex(static_cast<int>(Object().Children().size()));
    Stretch(form);
    view.Show();
}

// A form that leaves by itself goes once its callback has run, so its instance is forgotten then. Its exit takes a
// moment, and an open in that moment must make a new one rather than stack the one that is going.
void Forms::FollowLeaving(FormType formType, ViewBase& view) {
    view.ClosedCallback = [this](ViewBase& closing) {
        Forget(closing);
        FormClosed(closing);
    };
    view.GoBackCallback = [this, formType, leaving = Handle<ViewBase>(view)] {
        if (ViewBase* going = leaving.Get()) Forget(*going);
        GoBack();
        // A form beneath the top that asked to go back goes as well, and must not stay on the stack.
        std::erase_if(_chain,
                      [&](const FormViewItem& item) { return item.Type == formType && item.FormView == leaving; });
    };
}

void Forms::Forget(const ViewBase& view) {
    std::erase_if(_instantiatedForms, [&](const auto& entry) { return entry.second.Get() == &view.Object(); });
}

// A form that is kept is only hidden, and a form that is not is forgotten as it goes.
void Forms::CloseView(ViewBase& view) {
    if (view.DoesDestroyOnClose) {
        Forget(view);
        view.Remove();
    } else {
        view.Hide();
    }
}

void Forms::GoBack() {
    if (_chain.empty()) return;
    const FormViewItem top = _chain.back();
    _chain.pop_back();
    if (ViewBase* view = top.FormView.Get()) CloseView(*view);
    if (!_chain.empty())
        if (ViewBase* below = _chain.back().FormView.Get()) below->Show();
}

void Forms::GoBackToForm(FormType formType) {
    if (!IsFormOpen(formType)) return;
    while (!_chain.empty() && _chain.back().Type != formType) GoBack();
}

void Forms::CloseAll() {
    const std::vector<FormViewItem> chain = std::exchange(_chain, {});
    for (const FormViewItem& item : chain) {
        ViewBase* view = item.FormView.Get();
        if (!view) {
            FormsLog.Warn("{0} has been destroyed but still trying to close it in Forms", EnumName(item.Type));
            continue;
        }
        CloseView(*view);
    }
}

void Forms::FormClosed(ViewBase&) {
    CloseAll();
}

void Forms::InvalidateAll() {
    const std::vector<FormViewItem> chain = std::exchange(_chain, {});
    for (const FormViewItem& item : chain)
        if (ViewBase* view = item.FormView.Get()) view->Remove();
    for (auto& [type, instance] : std::exchange(_instantiatedForms, {}))
        if (instance) instance->Destroy();
}

bool Forms::IsFormOpen(FormType formType) const {
    return std::ranges::any_of(_chain, [&](const FormViewItem& item) { return item.Type == formType; });
}

bool Forms::IsAnyFormOpen(FormType excludeFormType) const {
    return std::ranges::any_of(_chain, [&](const FormViewItem& item) {
        const ViewBase* view = item.FormView.Get();
        return item.Type != excludeFormType && view && view->Object().IsActiveInHierarchy();
    });
}

} // namespace vallowyn
