/*
 * Reads a sound's XML into a Score of single notes with absolute times. The root's attributes come
 * first, since the tempo and volume read there scale each voice. ReadVoice then steps through the
 * words of a voice, and AddChord turns each into notes and their echoes. The total length is
 * worked out last, when the notes are known.
 */
#include "engine/sound/Score.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "engine/content/XmlFile.h"

namespace vallowyn {
namespace {

// A tone that starts or stops quicker than this clicks.
constexpr float ShortestRamp = 0.002f;

constexpr float HighestFrequency = 20000;
constexpr float FaintestEcho = 0.05f;
// Must stay below 1, or the echoes in AddChord would never grow faint enough to end.
constexpr float StrongestEcho = 0.8f;
constexpr float MostOctavesOfSlide = 8;

// Reads "A4", "F#3", "Bb5" or a frequency in hertz.
std::optional<double> ParsePitch(std::string_view text) {
    // A plain number is taken as hertz before note names are tried. Its range is checked in
    // AddChord.
    if (const auto hertz = ParseDouble(text)) return hertz;

    // The position in the string is the number of semitones above C, with spaces for the black
    // keys: E is 4, F is 5 and A is 9.
    const size_t letter = text.empty() ? text.npos : std::string_view("C D EF G A B").find(text.front());
    if (letter == text.npos) return std::nullopt;
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    const std::optional<int> octave = ParseInt(text.substr(accidental != 0));
    if (!octave) return std::nullopt;
    // Counts octaves from A4 at 440 Hz. "F#3" gives -1 + (5 + 1 - 9) / 12 = -1.25 octaves, about
    // 185 Hz.
    return 440 * std::exp2(*octave - 4.0 + (int(letter) + accidental - 9) / 12.0);
}

class ScoreReader {
public:
    explicit ScoreReader(const std::filesystem::path& path) : _file(path, "Sound") {}

    // Moves the score out at the end, so a reader serves for a single call, on a temporary.
    Score Read() && {
        const pugi::xml_node root = _file.Root();
        _file.AllowOnly(root, {"bus", "volume", "tempo", "loop", "fadeOut"});
        _score.Bus = root.attribute("bus").as_string("SFXVolume");
        _score.FadeOut = _file.Number(root, "fadeOut", 0.1f);
        _volume = _file.Number(root, "volume", 1);
        // Seconds per beat: a tempo of 120 makes it 0.5.
        _beat = 60.0 / Positive(root, "tempo", 60);

        for (const pugi::xml_node node : root) {
            if (node.name() == std::string_view("Voice"))
                ReadVoice(node);
            else if (node.name() == std::string_view("Parameter"))
                ReadParameter(node);
            else
                _file.Fail(node, "expected <Voice> or <Parameter>");
        }
        // Has to come before the length is worked out, since the maximum of an empty range is
        // undefined.
        if (_score.Notes.empty()) _file.Fail(root, "there are no notes");

        // The attribute's presence makes the sound loop, and its value is the length in beats: 8
        // at a tempo of 120 loops every 4 seconds. Without it the sound lasts until the last note
        // ends, echoes included.
        _score.Loops = !root.attribute("loop").empty();
        _score.Length = _score.Loops ? Positive(root, "loop", 0) * _beat
                                     : std::ranges::max(_score.Notes, {}, &ScoreNote::End).End();
        return std::move(_score);
    }

private:
    float Positive(pugi::xml_node node, const char* attribute, float fallback) const {
        const float number = _file.Number(node, attribute, fallback);
        // The fallback is checked as well, so a fallback of 0 makes no exception.
        if (number <= 0) _file.Fail(node, fmt::format("\"{}\" must be above 0", attribute));
        return number;
    }

    Waveform ReadWave(pugi::xml_node node) const {
        // The index is cast to the enum, so this order must match that of Waveform.
        constexpr std::string_view Names[] = {"sine", "triangle", "square", "saw", "bell", "noise"};
        const auto* name = std::ranges::find(Names, node.attribute("wave").as_string("sine"));
        if (name == std::end(Names)) _file.Fail(node, "the wave is one of " + Join(Names, ", "));
        return Waveform(name - Names);
    }

    void ReadVoice(pugi::xml_node node) {
        _file.AllowOnly(node, {"wave", "notes", "at", "step", "volume", "attack", "decay", "sustain", "release",
                               "slide", "vibrato", "echo", "echoDelay"});
        // Start counts in beats and is scaled to seconds, while attack, decay and release are not
        // scaled by the tempo. Vibrato is given in semitones and kept as a frequency ratio less 1,
        // so 12 becomes 1.
        ScoreNote note{.Wave = ReadWave(node),
                       .Start = _file.Number(node, "at", 0) * _beat,
                       .Vibrato = std::exp2(_file.Number(node, "vibrato", 0) / 12) - 1,
                       .Volume = _file.Number(node, "volume", 0.3f) * _volume,
                       .Attack = std::max(ShortestRamp, _file.Number(node, "attack", 0)),
                       .Decay = _file.Number(node, "decay", 0),
                       .Sustain = _file.Number(node, "sustain", 0),
                       .Release = std::max(ShortestRamp, _file.Number(node, "release", 0.05f))};
        const double step = Positive(node, "step", 1) * _beat;
        // From semitones to octaves.
        const float slide = _file.Number(node, "slide", 0) / 12;

        for (const std::string& word : XmlFile::Words(node, "notes")) {
            if (word == "|") continue;
            const std::vector<std::string> parts = Split(word, ':');
            // "A4:2" lasts two steps and "A4" one. A length that can't be parsed becomes 0 and is
            // refused with the rest.
            const double steps = parts.size() == 1 ? 1 : ParseDouble(parts[1]).value_or(0);
            if (steps <= 0 || parts.size() > 2) _file.Fail(node, fmt::format("\"{}\" has no valid length", word));

            note.Held = steps * step;
            // The slide is spread over the held time and the release, as octaves per second: one
            // octave over 0.45 + 0.05 seconds gives 2.
            note.Slide = std::clamp(slide, -MostOctavesOfSlide, MostOctavesOfSlide) / (note.Held + note.Release);
            // A rest adds no note, but its time still passes. With steps of 0.5 seconds, "A4 -:2
            // C5" starts its notes at 0 and 1.5.
            if (parts[0] != "-") AddChord(node, note, parts[0]);
            note.Start += note.Held;
        }
    }

    void AddChord(pugi::xml_node node, ScoreNote note, std::string_view chord) {
        const float echo = std::min(StrongestEcho, _file.Number(node, "echo", 0));
        const double echoDelay = Positive(node, "echoDelay", 0.25f) * _beat;

        for (const std::string& pitch : Split(chord, '+')) {
            // Unreadable text becomes 0, so the range check refuses it too.
            note.Frequency = ParsePitch(pitch).value_or(0);
            if (note.Frequency <= 0 || note.Frequency > HighestFrequency)
                _file.Fail(node, fmt::format("\"{}\" is not a note", pitch));

            // An echo is the same note again, later and fainter.
            ScoreNote repeat = note;
            // An echo of 0.5 gives strengths of 1, 0.5, 0.25, 0.125 and 0.0625, so five notes. An
            // echo of 0 leaves just the note itself.
            for (float strength = 1; strength >= FaintestEcho; strength *= echo) {
                repeat.Volume = note.Volume * strength;
                _score.Notes.push_back(repeat);
                repeat.Start += echoDelay;
            }
        }
    }

    void ReadParameter(pugi::xml_node node) {
        _file.AllowOnly(node, {"name", "drives", "min", "max", "default", "atMin", "atMax"});
        const std::string_view drives = node.attribute("drives").value();
        if (drives != "pitch" && drives != "volume") _file.Fail(node, "a parameter drives \"pitch\" or \"volume\"");

        ScoreParameter parameter{.Name = node.attribute("name").value(), .DrivesPitch = drives == "pitch"};
        parameter.Min = _file.Number(node, "min", parameter.Min);
        parameter.Max = _file.Number(node, "max", parameter.Max);
        // Falls back to the maximum that was just read, so the order of these lines matters.
        parameter.Default = _file.Number(node, "default", parameter.Max);
        // Pitch factors must be above 0, because the mixer multiplies a voice's time by them, and
        // at 0 the voice would stand still and never end.
        parameter.FactorAtMin = parameter.DrivesPitch ? Positive(node, "atMin", 0.5f) : _file.Number(node, "atMin", 0);
        parameter.FactorAtMax = parameter.DrivesPitch ? Positive(node, "atMax", 1) : _file.Number(node, "atMax", 1);
        if (parameter.Min >= parameter.Max) _file.Fail(node, "\"min\" must be below \"max\"");
        _score.Parameters.push_back(std::move(parameter));
    }

    XmlFile _file;
    Score _score;
    // Multiplied into the volume of each note, so the score itself stores no overall volume.
    float _volume = 1;
    double _beat = 1;
};

} // namespace

Score Score::Read(const std::filesystem::path& path) {
    return ScoreReader(path).Read();
}

} // namespace vallowyn
