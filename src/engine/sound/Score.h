#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vallowyn {

enum class Waveform { Sine, Triangle, Square, Saw, Bell, Noise };

// One tone of a score. Times are in seconds.
struct ScoreNote {
    Waveform Wave = Waveform::Sine;
    double Start = 0;
    double Held = 0;
    double Frequency = 440; // for noise, how bright it is
    double Slide = 0;       // octaves per second
    double Vibrato = 0;     // the share by which the frequency wavers
    float Volume = 1;
    float Attack = 0;
    float Decay = 0; // the time in which it falls to a third of the way above Sustain
    float Sustain = 1;
    float Release = 0;

    double End() const { return Start + Held + Release; }
};

// A value that the game sets on a playing sound, and the straight line that turns it into a factor.
struct ScoreParameter {
    std::string Name;
    bool DrivesPitch = false; // or else volume
    float Min = 0;
    float Max = 10;
    float Default = 10;
    float FactorAtMin = 0;
    float FactorAtMax = 1;

    float FactorAt(float value) const;
};

// A sound as data: notes that are synthesised while they play. docs/sound.md describes the file.
struct Score {
    std::vector<ScoreNote> Notes;
    std::vector<ScoreParameter> Parameters;
    std::string Bus; // the global parameter that sets its loudness
    double Length = 0;
    bool Loops = false;
    float FadeOut = 0;

    // Throws for a broken file, with its name and line.
    static Score Read(const std::filesystem::path& path);

    // Adds the sound to `samples`, the first of which lies at `time` and each further one `step` later. It keeps no
    // state, so a sound can be played at any speed and from anywhere.
    void Render(double time, double step, std::span<float> samples) const;
};

} // namespace vallowyn
