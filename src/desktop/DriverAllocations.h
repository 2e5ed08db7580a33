#pragma once

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace vallowyn {

// While one of these lives, the sanitizer's leak check overlooks what is allocated. Graphics drivers and the desktop
// bus never free what they set up, and are unloaded before the check could tell whose it was.
#if __has_feature(address_sanitizer)
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {};
#endif

} // namespace vallowyn
