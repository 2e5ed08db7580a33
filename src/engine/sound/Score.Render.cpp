/*
 * Computes samples straight from note data. RenderOnce finds which samples a note covers and the
 * note's age at each of them; LoudnessAt turns that age into a level, and CyclesAt turns it into a
 * phase that Oscillate looks up in a wave table. The results are added to the buffer, so its old
 * content must be cleared or wanted. Render repeats this for each round of a looping score, with
 * the time moved back to fit.
 */
#include "engine/sound/Score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vallowyn {
namespace {

constexpr double FullTurn = 2 * std::numbers::pi;
constexpr double VibratoHertz = 5.5;
// WaveTable has one entry more, which comes back to the start of the wave, so that Oscillate can
// blend entry 2047 with its successor without wrapping.
constexpr size_t TableSize = 2048;

using WaveTable = std::array<float, TableSize + 1>;

// Only the first few harmonics are kept, which makes the tones soft and free of aliasing.
WaveTable MakeTable(std::initializer_list<double> harmonics) {
    WaveTable table{};
    float peak = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        double order = 0;
        for (const double share : harmonics) table[i] += float(share * std::sin(FullTurn * ++order * i / TableSize));
        peak = std::max(peak, table[i]);
    }
    for (float& sample : table) sample /= peak;
    return table;
}

float NoiseAt(uint64_t index) {
    index = (index ^ index >> 30) * 0xBF58476D1CE4E5B9;
    index = (index ^ index >> 27) * 0x94D049BB133111EB;
    // The shift leaves 24 bits, which a float holds exactly, so the result runs from -1 to just
    // below 1.
    return float(index >> 40) / float(1 << 23) - 1;
}

float Oscillate(Waveform wave, double cycles) {
    if (wave == Waveform::Noise) {
        // Random values joined by smooth curves, two to a cycle, hold little above the note's frequency.
        const auto index = uint64_t(cycles * 2);
        const auto t = float(cycles * 2 - double(index));
        return std::lerp(NoiseAt(index), NoiseAt(index + 1), t * t * (3 - 2 * t));
    }

    // In the order of Waveform.
    static const WaveTable tables[] = {
        MakeTable({1}),
        MakeTable({1, 0, -1. / 9, 0, 1. / 25, 0, -1. / 49}),
        MakeTable({1, 0, 1. / 3, 0, 1. / 5, 0, 1. / 9}),
        MakeTable({1, 1. / 2, 1. / 3, 1. / 4, 1. / 5, 1. / 7, 1. / 10}),
        MakeTable({1, 0.3, 0, 0.18, 0, 0, 0.04}),
    };
    const double position = (cycles - std::floor(cycles)) * TableSize;
    const auto index = size_t(position);
    // Noise has returned above, so the five tables cover every waveform that gets here.
    const float* pair = &tables[size_t(wave)][index];
    return pair[0] + (pair[1] - pair[0]) * float(position - double(index));
}

// How many cycles a note has made at `age`: the integral of its sliding, wavering frequency.
double CyclesAt(const ScoreNote& note, double age) {
    const double rate = note.Slide * std::numbers::ln2;
    // The frequency grows as exp(rate * age), and this is the integral of that. With a Slide of 1
    // it is 1.443 after one second, so a note of 440 Hz has made about 635 cycles. A rate of 0
    // would divide by zero.
    double time = rate == 0 ? age : std::expm1(rate * age) / rate;
    if (note.Vibrato != 0) time += note.Vibrato * std::sin(FullTurn * VibratoHertz * age) / (FullTurn * VibratoHertz);
    return note.Frequency * time;
}

float LoudnessAt(const ScoreNote& note, float age) {
    // An Attack of 0 is not divided by, since RenderOnce passes no age below 0.
    float level = age < note.Attack ? age / note.Attack : 1;
    if (age > note.Attack && note.Decay > 0)
        level = note.Sustain + (1 - note.Sustain) * std::exp((note.Attack - age) / note.Decay);
    const float released = age - float(note.Held);
    if (released > 0) level *= std::max(0.f, 1 - released / note.Release);
    return level * note.Volume;
}

void RenderOnce(const Score& score, double time, double step, std::span<float> samples) {
    const double count = double(samples.size());
    for (const ScoreNote& note : score.Notes) {
        // Rounding up picks the first sample at or after the start: for a note at 1, a time of 0.9
        // and a step of 0.25, that is sample 1. Clamping must precede the cast, as a negative
        // double does not fit size_t.
        const auto first = size_t(std::clamp(std::ceil((note.Start - time) / step), 0.0, count));
        const auto end = size_t(std::clamp(std::ceil((note.End() - time) / step), 0.0, count));
        for (size_t i = first; i < end; ++i) {
            const double age = std::max(0.0, time + double(i) * step - note.Start);
            samples[i] += LoudnessAt(note, float(age)) * Oscillate(note.Wave, CyclesAt(note, age));
        }
    }
}

} // namespace

float ScoreParameter::FactorAt(float value) const {
    return std::lerp(FactorAtMin, FactorAtMax, (std::clamp(value, Min, Max) - Min) / (Max - Min));
}

void Score::Render(double time, double step, std::span<float> samples) const {
    if (!Loops) return RenderOnce(*this, time, step, samples);

    // The last notes of one round ring on into the next.
    const double lastRound = std::floor((time + step * double(samples.size())) / Length);
    // Starting one round early catches the ringing notes. With a Length of 4 and a time of 9,
    // round 1 is rendered at time 5 and round 2 at time 1.
    for (double round = std::max(0.0, std::floor(time / Length) - 1); round <= lastRound; ++round)
        RenderOnce(*this, time - round * Length, step, samples);
}

} // namespace vallowyn
