#include "contracts/ui/FormType.h"

namespace vallowyn {

VALLOWYN_ENUM_NAMES(FormType)

} // namespace vallowyn
