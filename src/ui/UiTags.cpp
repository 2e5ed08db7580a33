#include "ui/UiTags.h"

#include "ui/bindings/BindingTags.h"
#include "ui/mvvm/ViewTags.h"
#include "ui/samples/Samples.h"

namespace vallowyn {

void RegisterUiTags(ComponentRegistry& registry) {
    RegisterViewTags(registry);
    RegisterBindingTags(registry);
    RegisterSampleViews(registry);
}

} // namespace vallowyn
