/*
 * Checks the binding paths of templates against the field tables, without a running game. For each
 * template the library hands over an inspection copy, and each binding in it declares what it
 * wants through Bind. FollowPath then finds the member a path leads to, and CheckMember compares
 * its role, access and type with the declaration. For a list the check goes on into the row
 * templates, with the item's class as the view model they are given. Problems are thrown as
 * ValueError deep down, reported at the binding's place, and gathered by the checker without
 * repeats.
 */
#include "ui/mvvm/BindingCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "base/text/Strings.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/mvvm/ListBinding.h"

namespace vallowyn {
namespace {

using Kind = BindingDeclaration::Kind;

// What observables, optionals and pointers of this type finally hold.
const TypeInfo& Content(const TypeInfo& type) {
    // One layer is peeled off per call, so a property that holds a pointer to a class ends at the
    // class itself.
    return type.Content ? Content(*type.Element) : type;
}

// Flags count as numbers, so a bool member can feed an int or a float and the other way round.
bool IsNumber(const TypeInfo& type) {
    return type.GetInteger || type.Kind == TypeKind::Bool || type.Kind == TypeKind::Float ||
           type.Kind == TypeKind::Double;
}

// The rules of ValueRef::To. A pointer to a base may turn out to hold the derived class that is wanted.
bool Converts(const TypeInfo& source, const TypeInfo& target) {
    const TypeInfo& from = Content(source);
    const TypeInfo& to = Content(target);
    // This works in one direction only: a number can be shown as text, but a text does not convert
    // to a number.
    if (to.Kind == TypeKind::String && (IsNumber(from) || from.ToText)) return true;
    return (IsNumber(from) && IsNumber(to)) || from.IsA(to) || (from.MostDerived && to.IsA(from));
}

// The arguments are evaluated at the call even when the demand holds, so they must be valid in
// both cases. CheckCommand tests member.Type for null first for that reason.
template <class... Arguments>
void Demand(bool holds, fmt::format_string<Arguments...> problem, Arguments&&... arguments) {
    if (!holds) throw ValueError(fmt::format(problem, std::forward<Arguments>(arguments)...));
}

bool IsReadable(const FieldInfo& member) {
    return member.Locate || member.Get;
}

// For "Shop.Items", Shop is looked up in the view model's table and must be readable, then Items
// is looked up in what Shop holds. Whether the last member can be read is left to the caller,
// since a command or a write-back does not need that. The path must not be empty, or there would
// be no member to return; BindingSet::Add drops such declarations.
const FieldInfo& FollowPath(const TypeInfo& viewModel, const std::string& path) {
    const FieldInfo* member = nullptr;
    for (const std::string& step : Split(path, '.')) {
        if (member) Demand(IsReadable(*member), "'{}' cannot be read.", member->Name);
        const TypeInfo& owner = member ? Content(*member->Type) : viewModel;
        member = owner.Table ? owner.Table().Find(step) : nullptr;
        Demand(member, "{} has no member '{}'.", owner.Name(), step);
    }
    return *member;
}

void CheckCommand(const FieldInfo& member, const TypeInfo* argument) {
    Demand(member.Role == FieldRole::Command, "'{}' is not a command.", member.Name);
    // A command without a type takes no argument, and then whatever the component sends is
    // accepted.
    if (member.Type)
        Demand(argument && Converts(*argument, *member.Type), "'{}' takes a {}.", member.Name, member.Type->Name());
}

// Throws ValueError unless the member can do what the declaration asks of it.
void CheckMember(const FieldInfo& member, const BindingDeclaration& declaration) {
    // Commands are dealt with first because their Type may be null, and the code below
    // dereferences it.
    if (declaration.What == Kind::Command) return CheckCommand(member, declaration.Type);
    Demand(member.Role != FieldRole::Command, "'{}' is a command.", member.Name);

    const TypeInfo& type = *member.Type;
    // Here the conversion runs from the component to the member, the opposite of the kinds below.
    if (declaration.What == Kind::WriteBack) {
        Demand(member.Locate || member.Set, "'{}' cannot be set.", member.Name);
        return Demand(Converts(*declaration.Type, type), "'{}' cannot hold a {}.", member.Name,
                      declaration.Type->Name());
    }

    Demand(IsReadable(member), "'{}' cannot be read.", member.Name);
    if (declaration.What == Kind::Trigger) {
        // The member's own type must notify. It is not peeled with Content, so a trigger hidden
        // inside a plain pointer does not count.
        Demand(type.Changed, "'{}' is neither a trigger nor a property.", member.Name);
    } else if (declaration.What == Kind::List) {
        // Element is only dereferenced once ElementAt has shown that the content is a list.
        Demand(Content(type).ElementAt && Converts(*Content(type).Element, *declaration.Type),
               "'{}' is not a list of {}.", member.Name, declaration.Type->Name());
    } else {
        Demand(Converts(type, *declaration.Type), "'{}' is a {}, and not a {}.", member.Name, type.Name(),
               declaration.Type->Name());
    }
}

// Checks templates, and the rows of their lists in the places where those would hang in the game.
class BindingChecker {
public:
    explicit BindingChecker(TemplateLibrary& library) : _library(library) {}

    // A template that cannot be loaded becomes a problem in the list, so a run over all templates
    // goes on with the next key.
    void CheckKey(std::string_view key, const TypeInfo* viewModelAbove) {
        try {
            Check(_library.Get(key), nullptr, viewModelAbove);
        } catch (const TemplateError& error) {
            Note(error.what());
        }
    }

    const std::vector<std::string>& Problems() const { return _problems; }

private:
    // `given` is the class of the view model that the template's root is handed, if it is handed one.
    void Check(const Template& source, GameObject* parent, const TypeInfo* given) {
        // A row may list rows of its own kind.
        if (!_open.emplace(&source.Root(), given).second) return;

        bool isOutermost = true;
        const auto inspect = [&](TemplateInspection& copy) {
            // The exchange stands before the test of given, so the flag drops at the first copy in
            // either case and later copies are never handed the view model.
            if (std::exchange(isOutermost, false) && given) HandOver(copy, parent, *given);
            for (ViewBinding* binding : copy.Root().GetComponentsInChildren<ViewBinding>(Inactive::Include))
                CheckBinding(copy, *binding);
        };
        for (std::string& problem : _library.Check(source, inspect)) Note(std::move(problem));
        _open.erase({&source.Root(), given});
    }

    void HandOver(TemplateInspection& copy, GameObject* parent, const TypeInfo& given) {
        // Hanging the copy under the list's object lets the search for a view and its path prefix
        // see what is above the row.
        copy.Root().SetParent(parent);
        const ViewBase& view = GiveRowAView(copy.Root());
        const TypeInfo* own = view.ViewModelType();
        if (own && !Converts(given, *own))
            copy.Report(copy.WhereIs(view), fmt::format("The view shows a {}, not a {}.", own->Name(), given.Name()));
        // A view that names no class of its own is remembered with the class it is given, which
        // ViewModelTypeOf then prefers.
        if (!own) _givenTypes[view.InstanceId()] = &given;
    }

    void CheckBinding(TemplateInspection& copy, ViewBinding& binding) {
        const BindingPlace place = FindView(binding.Object());
        const TypeInfo* viewModel = place.View ? ViewModelTypeOf(*place.View) : nullptr;
        if (binding.Path.empty() || !viewModel) return;

        BindingSet set;
        // Bind only collects declarations. Their handlers are not called here, and no event is
        // subscribed to.
        binding.Bind(set);
        for (const BindingDeclaration& declaration : set.Declarations()) {
            // The prefix is joined without a separator, so it must bring its own dot: "Shop." and
            // "Title" give "Shop.Title".
            const std::string path =
                declaration.Options.IgnoresMasterPaths ? declaration.Path : place.Prefix + declaration.Path;
            // Each declaration has its own try, so one bad path does not hide the mistakes in the
            // others. A list without an item template is caught here too.
            try {
                const FieldInfo& member = FollowPath(*viewModel, path);
                CheckMember(member, declaration);
                auto* list = dynamic_cast<ListBindingBase*>(&binding);
                if (list && declaration.What == Kind::List) CheckRows(*list, Content(*Content(*member.Type).Element));
            } catch (const ValueError& error) {
                copy.Report(copy.WhereIs(binding), fmt::format("Cannot bind '{}': {}", path, error.what()));
            }
        }
    }

    void CheckRows(ListBindingBase& list, const TypeInfo& item) {
        for (const Template& row : list.RowTemplates()) {
            Demand(static_cast<bool>(row), "The list has no item template.");
            Check(row, &list.Object(), &item);
        }
    }

    const TypeInfo* ViewModelTypeOf(const ViewBase& view) const {
        const auto given = _givenTypes.find(view.InstanceId());
        return given == _givenTypes.end() ? view.ViewModelType() : given->second;
    }

    void Note(std::string problem) {
        // A row template used by several lists can yield the same text again; the first one keeps
        // its place.
        if (std::ranges::count(_problems, problem) == 0) _problems.push_back(std::move(problem));
    }

    TemplateLibrary& _library;
    std::set<std::pair<const TemplateElement*, const TypeInfo*>> _open;
    std::map<std::uint64_t, const TypeInfo*> _givenTypes;
    std::vector<std::string> _problems;
};

} // namespace

std::vector<std::string> CheckTemplate(TemplateLibrary& library, std::string_view key, const TypeInfo* viewModelAbove) {
    BindingChecker checker(library);
    checker.CheckKey(key, viewModelAbove);
    return checker.Problems();
}

std::vector<std::string> CheckAllTemplates(TemplateLibrary& library) {
    BindingChecker checker(library);
    // One checker serves all keys, so repeats are dropped across templates as well.
    for (const std::string& key : library.Keys()) checker.CheckKey(key, nullptr);
    return checker.Problems();
}

} // namespace vallowyn
