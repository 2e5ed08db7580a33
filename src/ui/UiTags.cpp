#include "ui/UiTags.h"

#include "ui/mvvm/ViewTags.h"

namespace vallowyn {

void RegisterUiTags(ComponentRegistry& registry) {
    RegisterViewTags(registry);
}

} // namespace vallowyn
