#pragma once

#include <memory>

namespace vallowyn {

template <auto Destroy>
struct SdlDeleter {
    void operator()(auto* object) const { Destroy(object); }
};

// Owns something that SDL made, and hands it to `Destroy` in the end.
template <class T, auto Destroy>
using SdlOwned = std::unique_ptr<T, SdlDeleter<Destroy>>;

} // namespace vallowyn
