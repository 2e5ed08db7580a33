#include "social/screens/SocialTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterSocialTags([[maybe_unused]] ComponentRegistry& registry) {
}

} // namespace vallowyn
