/*
 * Keeps the locator's container in the process.
 */
#include "core/services/ServiceLocator.h"

#include "base/Process.h"

namespace vallowyn {
namespace {

// A type of its own, so that Process::Get yields a different container from
// ServiceContainer::Application().
struct LocatedServices {
    ServiceContainer Instances;
};

} // namespace

ServiceContainer& ServiceLocator::Instances() {
    return Process::Get<LocatedServices>().Instances;
}

} // namespace vallowyn
