/*
 * Plays sounds without a device by mixing them into sample buffers and measuring what comes out.
 * Loading a score writes it to a scratch folder and makes a new sound system over that folder.
 * Mixing is what moves time on, so the order and length of the listening calls form the timeline
 * of a test. Pitch is judged by counting cycles and loudness by the largest sample.
 */
#include "engine/sound/SoundSystem.h"

#include <gmock/gmock.h>

#include "engine/content/ContentCatalog.h"
#include "engine/text/Fonts.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// With Pitch at its default of 0 the note stays at 440 Hz, and at its top it doubles to 880. The
// volume of 0.1 is the peak that the loudness checks reckon from.
constexpr const char* Hum = R"(<Sound bus="MUSVolume" loop="1" fadeOut="1">
    <Parameter name="Pitch" drives="pitch" default="0" atMin="1" atMax="2"/>
    <Voice notes="A4" volume="0.1" release="0"/>
</Sound>)";

class Sounds : public testing::Test {
protected:
    // Making the new system destroys the one before it, so an instance from an earlier call must
    // not be used after this one.
    SoundInstance Load(std::string_view score) {
        Folder.Write("audio/Test.xml", score);
        System.emplace(ContentCatalog({Folder.Path()}, Typefaces));
        return System->CreateInstance(SoundGuid::Of("Test"));
    }

    // Mixes in short stretches, as a device asks for them.
    std::vector<float> Listen(double seconds) {
        std::vector<float> samples(size_t(seconds * SoundSystem::SampleRate));
        for (size_t at = 0; at < samples.size(); at += 500)
            System->Mix(std::span(samples).subspan(at, std::min<size_t>(500, samples.size() - at)));
        return samples;
    }

    float Peak(double seconds) { return std::ranges::max(Listen(seconds)); }

    double Hertz(double seconds) {
        const std::vector<float> samples = Listen(seconds);
        int cycles = 0;
        // Counts the steps from zero or below to above zero, one for each cycle, so silence gives
        // 0. Over half a second 220 of them make 440, and one cycle miscounted shifts the result
        // by 2, within the tolerance of 3.
        for (size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] <= 0 && samples[i] > 0;
        return cycles / seconds;
    }

    ScratchFolder Folder;
    Fonts Typefaces;
    std::optional<SoundSystem> System;
};

TEST_F(Sounds, NotesAndRestsSoundAtTheirPitchAndTime) {
    // At tempo 120 a beat lasts half a second: A4 for one beat, a rest for one, Eb5 for two, and a
    // bare 1000 read as hertz for one.
    SoundInstance tune = Load(R"(<Sound tempo="120"><Voice notes="A4 - | Eb5:2 1000" release="0"/></Sound>)");
    EXPECT_EQ(Peak(0.1), 0);

    tune.Start();
    EXPECT_NEAR(Hertz(0.5), 440, 3);
    EXPECT_NEAR(Hertz(0.5), 0, 3);
    EXPECT_NEAR(Hertz(1), 622, 3);
    EXPECT_NEAR(Hertz(0.5), 1000, 3);
    // The stretches above add up to the 2.5 seconds of the tune, so a moment more takes it past
    // its end.
    Listen(0.01);
    EXPECT_FALSE(tune.IsPlaying());
}

TEST_F(Sounds, ParametersVolumesAndBusesShapeALoopWhileItPlays) {
    SoundInstance hum = Load(Hum);
    hum.Start();
    EXPECT_NEAR(Hertz(3), 440, 1);
    // Far beyond the range, 99 still gives 880, the doubling set for the top, so the value is held
    // to the range.
    hum.SetParameter("Pitch", 99);
    EXPECT_NEAR(Hertz(2), 880, 1);

    // The hum plays on the other bus, so silencing this one must leave its peak at 0.1 times 0.5.
    System->SetGlobalParameter("SFXVolume", 0);
    hum.SetVolume(0.5f);
    Listen(0.2);
    EXPECT_NEAR(Peak(0.1), 0.05, 0.002);
    System->SetGlobalParameter("MUSVolume", 0);
    Listen(0.2);
    EXPECT_EQ(Peak(0.1), 0);
    EXPECT_EQ(System->GlobalParameter("MUSVolume"), 0);
    // An unknown name gives no value rather than 0, which is a real volume.
    EXPECT_EQ(System->GlobalParameter("Unknown"), std::nullopt);
}

TEST_F(Sounds, StoppingFadesOutUnlessItIsImmediate) {
    SoundInstance hum = Load(Hum);
    hum.Start();
    Listen(0.1);
    hum.Stop();
    // Half of the one-second fade has passed, so half of the 0.1 is left. The next stretch is
    // short because the level goes on falling.
    Listen(0.5);
    EXPECT_NEAR(Peak(0.01), 0.05, 0.002);
    hum.Stop(SoundStop::Immediate);
    Listen(0.01);
    EXPECT_EQ(Peak(0.1), 0);
}

TEST_F(Sounds, StartingAgainNeverDoublesASoundAndAReleasedLoopEnds) {
    SoundInstance hum = Load(Hum);
    for (int i = 0; i < 5; ++i) {
        hum.Start();
        // Two copies sounding together would raise the peak above the 0.1 expected below.
        hum.Start();
        Listen(0.05);
    }
    EXPECT_NEAR(Peak(0.1), 0.1, 0.002);

    hum.Release();
    hum.Start();
    // Longer than the one-second fade, so the released loop has ended and its handle with it.
    Listen(1.1);
    EXPECT_FALSE(hum.IsValid());
    EXPECT_EQ(Peak(0.1), 0);
}

TEST_F(Sounds, WithoutADeviceSoundsStillEnd) {
    SoundInstance beep = Load(R"(<Sound><Voice notes="A4"/></Sound>)");
    beep.Start();
    System->PassSilently(0.9);
    EXPECT_TRUE(beep.IsPlaying());
    System->PassSilently(0.2);
    EXPECT_FALSE(beep.IsPlaying());
}

TEST_F(Sounds, ABrokenScoreGivesItsFileAndLine) {
    for (const std::string line : {R"(<Voice notes="H4"/>)", R"(<Voice notes="A4:0"/>)", R"(<Voice wave="kazoo"/>)",
                                   R"(<Voice volume="loud"/>)", R"(<Voice note="A4"/>)", R"(<Parameter name="P"/>)"}) {
        EXPECT_THAT([&] { Load("<Sound>\n" + line + "</Sound>"); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("Test.xml:2: ")))
            << line;
    }
}

} // namespace
} // namespace vallowyn
