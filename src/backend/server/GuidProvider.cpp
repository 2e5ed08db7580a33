/*
 * Makes each id from a fresh random GUID with its dashes removed.
 */
#include "backend/server/GuidProvider.h"

#include "base/math/Ids.h"
#include "base/text/Strings.h"

namespace vallowyn {

std::string GuidProvider::GetNext() {
    return ReplaceAll(NewGuid(_random), "-", "");
}

} // namespace vallowyn
