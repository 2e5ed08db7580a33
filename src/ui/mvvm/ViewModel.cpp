#include "ui/mvvm/ViewModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/collections/Sorting.h"
#include "core/TypeName.h"
#include "core/logging/Logger.h"
#include "core/threading/UserThread.h"

namespace vallowyn {
namespace {

constexpr Logger ViewModelLog("ViewModel");

} // namespace

void ViewModelBase::Describe(Fields<ViewModelBase>& fields) {
    fields.Getter("Key", &ViewModelBase::Key);
}

// What a constructor cannot do: call the derived class, and know the whole object.
void ViewModelBase::CompleteConstruction(ValueRef self) {
    _self = self;
    AtScopeEnd([this] {
        for (const ViewModelPtr& nested : NestedViewModels()) nested->Dispose();
        OnDispose();
    });
    Register(ServiceContainer::Application());
}

void ViewModelBase::Enable() {
    MarkAsDirty();
    OnEnable();
}

void ViewModelBase::MarkAsDirty() {
    UserThread::Enqueue(*this, [this](const UserReadGuard& user) {
        if (!_isInitialized) {
            // A form kept for its next opening asks again then, of the record it is given.
            if (const std::string missing = MissingFromRecord(); !missing.empty()) return Refuse(missing);
            _isInitialized = true;
            Initialize(user);
            // A screen may close itself as it initialises.
            if (!HasScopeEnded()) Subscribe(user);
        }
        if (!HasScopeEnded()) Refresh();
    });
}

void ViewModelBase::Refuse(const std::string& missing) {
    ViewModelLog.Warn("{} is not shown: {}.", _self.Type().Name(), missing);
    Dispose();
}

std::vector<ViewModelPtr> ViewModelBase::NestedViewModels() const {
    std::vector<ViewModelPtr> found;
    CollectNested(*this, found);
    return found;
}

void ViewModelBase::CollectNested(const ViewModelBase& root, std::vector<ViewModelPtr>& found) const {
    if (!_self) throw std::logic_error(ShortTypeName(typeid(*this)) + " was not made by MakeViewModel");

    // A class's own members go before those that it inherits, and a near base's before a far one's.
    std::vector<const FieldInfo*> pointers;
    for (const FieldInfo& field : _self.Type().Table().All())
        if (field.Role == FieldRole::Data && field.Type->Share) pointers.push_back(&field);
    StableSortBy(pointers, [](const FieldInfo* field) { return field->Upcasts.size(); });

    for (const FieldInfo* field : pointers) {
        const ViewModelPtr nested = Member(*field, _self.Address()).Data().To<ViewModelPtr>().value_or(nullptr);
        if (!nested || nested.get() == &root || std::ranges::count(found, nested) > 0) continue;
        found.push_back(nested);
        nested->CollectNested(root, found);
    }
}

void UiViewModel::Describe(Fields<UiViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Title", &UiViewModel::Title)
        .Property("ShouldClose", &UiViewModel::ShouldClose)
        .Property("ShouldGoBack", &UiViewModel::ShouldGoBack)
        .Command("Close", &UiViewModel::Close)
        .Command("GoBack", &UiViewModel::GoBack);
}

// A form that cannot be shown closes before it has shown anything.
void UiViewModel::Refuse(const std::string& missing) {
    ViewModelLog.Warn("{} closes: {}.", Self().Type().Name(), missing);
    Close();
}

void UiViewModel::Close() {
    IsClosing();
    ShouldClose.Set(true);
}

void UiViewModel::GoBack() {
    IsClosing();
    ShouldGoBack.Set(true);
}

void ThrowWrongState(ValueRef viewModel, const std::type_info& given) {
    throw ValueError(fmt::format("{} cannot be opened with a {}.", viewModel.Type().Name(), ShortTypeName(given)));
}

} // namespace vallowyn
