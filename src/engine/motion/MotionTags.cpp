/*
 * Binds three tag names to component types in the registry that it is given; only the particles
 * are also marked with MakesObject.
 */
#include "engine/motion/MotionTags.h"

#include "engine/motion/Animator.h"
#include "engine/motion/ClipPlayer.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/templates/ComponentRegistry.h"

namespace vallowyn {

void RegisterMotionTags(ComponentRegistry& registry) {
    registry.Add<ClipPlayer>("Clip");
    registry.Add<Animator>("Animator");
    registry.Add<ParticleSystem>("Particles").MakesObject();
}

} // namespace vallowyn
