#pragma once

namespace vallowyn {

// Arithmetic that the game's rules and formulas share.
struct MathHelper {
    // Unlike std::clamp it allows a min above the max, and then tests the max first.
    static constexpr double Clamp(double value, double min, double max) {
        return value > max ? max : value < min ? min : value;
    }

    // 0, 1, 1, 2, 3... The fraction of n is dropped, a negative n gives 0, and the integer form saturates.
    static int Fibonacci(int n);
    static double Fibonacci(double n);
};

} // namespace vallowyn
