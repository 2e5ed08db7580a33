#pragma once

#include "base/Process.h"

namespace vallowyn {

// The base of a class that has one instance in the process, made when it is first asked for.
template <class T>
struct Singleton {
    static T& Instance() { return Process::Get<T>(); }
};

} // namespace vallowyn
