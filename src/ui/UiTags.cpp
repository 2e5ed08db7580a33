#include "ui/UiTags.h"

#include "ui/audio/AudioComponents.h"
#include "ui/bindings/BindingTags.h"
#include "ui/mvvm/ViewTags.h"
#include "ui/samples/Samples.h"
#include "ui/shell/EffectTags.h"

namespace vallowyn {

void RegisterUiTags(ComponentRegistry& registry) {
    RegisterViewTags(registry);
    RegisterBindingTags(registry);
    RegisterAudioTags(registry);
    RegisterEffectTags(registry);
    RegisterSampleViews(registry);
}

} // namespace vallowyn
