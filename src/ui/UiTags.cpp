/*
 * Fills one component registry with the tags of the whole interface by handing it to each group's
 * own function in turn; a new group of tags needs its call added here.
 */
#include "ui/UiTags.h"

#include "ui/audio/AudioComponents.h"
#include "ui/bindings/BindingTags.h"
#include "ui/mvvm/ViewTags.h"
#include "ui/samples/Samples.h"
#include "ui/screens/UiScreenTags.h"
#include "ui/shell/EffectTags.h"
#include "ui/shell/ShellTags.h"

namespace vallowyn {

void RegisterUiTags(ComponentRegistry& registry) {
    RegisterViewTags(registry);
    RegisterBindingTags(registry);
    RegisterAudioTags(registry);
    RegisterEffectTags(registry);
    RegisterShellTags(registry);
    RegisterSampleViews(registry);
    RegisterUiScreenTags(registry);
}

} // namespace vallowyn
