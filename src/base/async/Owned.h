#pragma once

#include <memory>
#include <utility>

#include "base/async/Scope.h"

namespace vallowyn {

// The deleter of owners: it ends the scope at once and frees the object at the end of the frame, so a handler or a
// coroutine may destroy its own owner and still run to its end.
struct Retire {
    void operator()(Scope* owner) const;
};

template <class T>
using Owned = std::unique_ptr<T, Retire>;

template <class T, class... Arguments>
Owned<T> MakeOwned(Arguments&&... arguments) {
    return Owned<T>(new T(std::forward<Arguments>(arguments)...));
}

// An owner with several holders; it is retired when the last of them lets go.
template <class T, class... Arguments>
std::shared_ptr<T> MakeSharedOwned(Arguments&&... arguments) {
    return std::shared_ptr<T>(new T(std::forward<Arguments>(arguments)...), Retire());
}

} // namespace vallowyn
