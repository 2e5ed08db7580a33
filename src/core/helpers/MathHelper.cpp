/*
 * Steps through the sequence in doubles; the integer form converts that result.
 */
#include "core/helpers/MathHelper.h"

#include <cmath>
#include <utility>

#include "base/math/Rounding.h"

namespace vallowyn {

int MathHelper::Fibonacci(int n) {
    return ToInt(Fibonacci(static_cast<double>(n)));
}

double MathHelper::Fibonacci(double n) {
    double current = 0;
    double next = 1;
    // Stops at infinity, so a huge n does not keep looping.
    for (int left = ToInt(n); left > 0 && std::isfinite(current); --left) current = std::exchange(next, current + next);
    return current;
}

} // namespace vallowyn
