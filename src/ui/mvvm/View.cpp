#include "ui/mvvm/View.h"

#include <fmt/format.h>

#include "core/threading/MainThread.h"
#include "engine/motion/Animator.h"
#include "ui/mvvm/ViewBinding.h"

namespace vallowyn {
namespace {

IViewModelWithState* StateHolder(const ViewModelPtr& viewModel) {
    return dynamic_cast<IViewModelWithState*>(viewModel.get());
}

} // namespace

void ViewBase::Describe(Fields<ViewBase>& fields) {
    fields.Field("doesDestroyOnClose", &ViewBase::DoesDestroyOnClose);
}

void ViewBase::SetDataContext(ViewModelPtr viewModel) {
    if (const TypeInfo* wanted = ViewModelType(); wanted && viewModel && !viewModel->Self().Type().IsA(*wanted)) {
        throw ValueError(
            fmt::format("{} shows a {}, not a {}.", Object().Path(), wanted->Name(), viewModel->Self().Type().Name()));
    }
    // The old view model lives until the bindings have left it.
    std::swap(_dataContext, viewModel);
    if (!_isInitialized) return;
    OnViewModelBound();
    _dataContextChanged.Raise();
}

void ViewBase::Init() {
    if (_isInitialized) return;
    PrepareViewModel();
    _isInitialized = true;
    SetDataContext(_dataContext);
    StartBindingsBelow();
    EnableViewModels();
}

// A binding would find the view by itself when it first runs. Starting it now means that the view is whole when Init
// returns. One binding may switch another's object on or off, so each is looked at when its turn comes. The place
// found for a binding is the one it attaches at, so the search up its parents is made once.
void ViewBase::StartBindingsBelow() {
    for (ViewBinding* binding : Object().GetComponentsInChildren<ViewBinding>(Inactive::Include)) {
        if (binding->_hasStarted || !binding->IsActiveAndEnabled()) continue;
        if (BindingPlace place = FindView(binding->Object()); place.View == this) binding->Start(std::move(place));
    }
}

std::any ViewBase::RawState() const {
    const IViewModelWithState* holder = StateHolder(_dataContext);
    return holder ? holder->RawState() : std::any();
}

void ViewBase::SetRawState(std::any state) {
    if (IViewModelWithState* holder = StateHolder(_dataContext)) {
        holder->SetRawState(state);
    } else {
        _cachedState = std::move(state);
    }
}

// A view model that came with a state keeps it, unless the view was given another.
void ViewBase::ApplyCachedState() {
    IViewModelWithState* holder = StateHolder(_dataContext);
    if (!holder || (!_cachedState.has_value() && holder->RawState().has_value())) return;
    holder->SetRawState(_cachedState);
    _cachedState.reset();
}

void ViewBase::NotifyAboutChanges() {
    if (IViewModelWithState* holder = StateHolder(_dataContext)) holder->NotifyOnStateChange();
}

// The nested ones come first, so they have refreshed by the time their owner does.
std::vector<ViewModelPtr> ViewBase::ViewModels() const {
    if (!_isInitialized || !_dataContext) return {};
    std::vector<ViewModelPtr> viewModels = _dataContext->NestedViewModels();
    viewModels.push_back(_dataContext);
    return viewModels;
}

void ViewBase::EnableViewModels() {
    for (const ViewModelPtr& viewModel : ViewModels()) viewModel->Enable();
}

void ViewBase::DisableViewModels() {
    for (const ViewModelPtr& viewModel : ViewModels()) viewModel->Disable();
}

// The bindings let go first, so that nothing the view model does at its end reaches a scene that is half gone.
void ViewBase::OnDetached() {
    const ViewModelPtr viewModel = _dataContext;
    SetDataContext(nullptr);
    if (viewModel) viewModel->Dispose();
}

void ItemView::OnFirstRun() {
    if (!IsInitialized()) MainThread::DispatchOnNextFrame(*this, [this] { Init(); });
}

void ScreenView::PrepareViewModel() {
    if (!DataContext()) SetDataContext(MakeOwnViewModel());
    ApplyCachedState();
}

void ScreenView::OnViewModelBound() {
    _closing.Clear();
    if (auto* closable = dynamic_cast<UiViewModel*>(DataContext().get())) FollowClosing(*closable);
}

// The callbacks are copied, since they may replace themselves.
void ScreenView::FollowClosing(UiViewModel& viewModel) {
    viewModel.ShouldClose.Changed().SubscribeAndReplay(_closing, [this, &viewModel] {
        if (!viewModel.ShouldClose.Value()) return;
        if (const auto closed = ClosedCallback) closed(*this);
        Remove();
    });
    viewModel.ShouldGoBack.Changed().SubscribeAndReplay(_closing, [this, &viewModel] {
        if (!viewModel.ShouldGoBack.Value()) return;
        if (const auto goBack = GoBackCallback) goBack();
        Remove();
    });
}

void ScreenView::OnFirstRun() {
    Init();
    if (!IsDestroyed()) OnEndOfInit();
}

void ScreenView::OnEnabled() {
    OnVisibilityChanged(true);
    EnableViewModels();
}

void ScreenView::OnDisabled() {
    OnVisibilityChanged(false);
    DisableViewModels();
}

void ScreenView::Remove() {
    constexpr float ExitSeconds = 0.25f;
    auto* animator = Object().GetComponent<Animator>();
    if (!animator || !animator->IsActiveAndEnabled()) return Object().Destroy();
    animator->SetTrigger("Exit");
    Object().DestroyAfter(ExitSeconds);
}

} // namespace vallowyn
