/*
 * Builds the declarations for triggers and for commands without an argument. Like those from the
 * header's templates, they go through Add, which drops any with an empty path.
 */
#include "ui/mvvm/BindingSet.h"

namespace vallowyn {

void BindingSet::Trigger(std::string path, std::function<void()> handler) {
    auto receive = [handler = std::move(handler)](ValueRef) {
        handler();
        // A trigger ignores the value, so no conversion can fail.
        return true;
    };
    Add({.What = Kind::Trigger, .Path = std::move(path), .Receive = std::move(receive)});
}

void BindingSet::Command(std::string path, const Event<>& event) {
    auto listen = [&event](const Scope& owner, ValueVisitor send) {
        // The event is held by reference and must still exist when Listen is called.
        event.Subscribe(owner, [send = std::move(send)] { send({}); });
    };
    Add({.What = Kind::Command, .Path = std::move(path), .Listen = std::move(listen)});
}

void BindingSet::Add(BindingDeclaration declaration) {
    if (!declaration.Path.empty()) _declarations.push_back(std::move(declaration));
}

} // namespace vallowyn
