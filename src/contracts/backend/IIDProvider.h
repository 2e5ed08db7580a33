#pragma once

#include <string>

namespace vallowyn {

// Hands out the ids of newly created saved objects.
class IIDProvider {
public:
    virtual ~IIDProvider() = default;

    // 32 lower-case hexadecimal digits.
    virtual std::string GetNext() = 0;
};

} // namespace vallowyn
