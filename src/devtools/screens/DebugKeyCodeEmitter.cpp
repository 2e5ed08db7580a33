#include "devtools/screens/DebugKeyCodeEmitter.h"

#include "engine/scene/GameObject.h"

namespace vallowyn {

void DebugKeyCodeEmitter::Describe(Fields<DebugKeyCodeEmitter>& fields) {
    static_cast<void>(fields); // it is all behaviour, and templates set nothing on it
}

void DebugKeyCodeEmitter::OnEnabled() {
    Object().Destroy();
}

} // namespace vallowyn
