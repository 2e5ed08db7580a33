/*
 * Plays the game's sounds directly, by name or id, and through bound controls, and judges the
 * outcome in two ways: by the peak of a stretch of mixed samples, or by asking whether a named
 * event was heard. Measuring mixes new samples, so it has to follow the calls under test. The
 * tests with markup bind it to a small speaker model, whose described field names are the paths
 * used in the XML.
 */
#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/ServerContext.h"
#include "support/AudibleUiTest.h"
#include "ui/audio/AudioComponents.h"
#include "ui/audio/AudioInitializeCommand.h"

namespace vallowyn {
namespace {

constexpr const char* Music = "MusicBackgroundIdle";
constexpr const char* Ambience = "AmbienceIdleDay";

struct Speaker final : ViewModelBase {
    static void Describe(Fields<Speaker>& fields) {
        fields.Property("Voice", &Speaker::Voice)
            .Property("Line", &Speaker::Line)
            .Trigger("Speak", &Speaker::Speak)
            .Command("Leave", &Speaker::Leave);
    }
    void Leave() const { OnLeave(); }

    ViewProperty<DialogVoicePtr> Voice;
    StringProperty Line;
    Trigger Speak;
    // Empty until a test sets it. Calling an empty std::function throws, so the Leave command must
    // not run before that.
    std::function<void()> OnLeave;
};

class Sounds : public AudibleUiTest {
protected:
    // Mixes the given time and returns the highest sample, not the highest magnitude. The time
    // must cover at least one sample, since ranges::max needs a range that is not empty.
    float Loudest(double seconds) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * SoundSystem::SampleRate));
        TheEngine.GetSounds().Mix(samples);
        return std::ranges::max(samples);
    }

    // The handlers write to a local, so the command has to finish inside Execute. If neither had
    // run by then, the result would be an empty string, which matches no outcome expected below.
    static std::string RunInitializeCommand() {
        std::string outcome;
        std::make_shared<AudioInitializeCommand>()
            ->IfOk([&] { outcome = "ok"; })
            .IfError([&](std::exception_ptr error) { outcome = MessageOf(error); })
            .Execute();
        return outcome;
    }

    std::shared_ptr<Speaker> Model = MakeViewModel<Speaker>();
};

TEST_F(Sounds, EachOfTheGamesSoundsCanBeHeardAndDoesNotClip) {
    for (const SoundEvent& event : TheEngine.GetSounds().Events()) {
        Audio.PlayAudioEventByName(event.Name);
        EXPECT_THAT(Loudest(2.5), testing::AllOf(testing::Gt(0.005f), testing::Lt(0.95f))) << event.Name;
        Audio.ForceStopAllAudio(false);
        // Mixed for its effect alone: what is left of the stopped sound can run out before the
        // next event is measured.
        Loudest(0.1);
    }
}

TEST_F(Sounds, AnIgnoredEventIsMutedByNameAndByGuidUntilTheListIsCleared) {
    Audio.PlayAudioEventByName(Ambience);
    // Ambience has already been played here, and the check below still expects it unheard, so the
    // focus has to cover that earlier play as well as the two later ones.
    Audio.FocusAudioEvent(Music);
    const SoundGuid ambience = Audio.GetGuidFromAudioEventName(Ambience);
    ASSERT_FALSE(ambience.IsEmpty());
    Audio.PlayAudioEventByName(Ambience);
    Audio.PlayAudioEventByGuid(ambience);
    Audio.PlayAudioEventByName(Music);
    EXPECT_FALSE(Heard(Ambience));
    EXPECT_TRUE(Heard(Music));

    Audio.ClearIgnoreList();
    Audio.PlayAudioEventByGuid(ambience);
    EXPECT_TRUE(Heard(Ambience));
}

TEST_F(Sounds, UnknownAndReleasedEventsAreSilent) {
    EXPECT_TRUE(Audio.GetGuidFromAudioEventName("Nothing").IsEmpty());
    Audio.PlayAudioEventByName("Nothing", "Pitch", 1);
    Audio.ReleaseAudioEventByGuid(SoundGuid::Of(Music));
    Audio.PlayAudioEventByName(Music);
    EXPECT_EQ(Loudest(0.5), 0);
}

TEST_F(Sounds, VolumesAndParametersReachTheSound) {
    Audio.SetMusicVolume(0);
    Audio.PlayAudioEventByName(Music);
    Audio.PlayAudioEventByName(Ambience, "Volume-EQ Ducking", 0);
    Audio.SetVolumeOfAudioTrack("Invalid", 0);
    Audio.PlayAudioEventByName("Invalid");
    // The first tenth of a second is mixed but not judged; the limit holds for the two seconds
    // after it.
    Loudest(0.1);
    EXPECT_LT(Loudest(2), 1e-4);

    Audio.SetSfxVolume(11);
    EXPECT_TRUE(Logged.Saw("Parameter value out of range(1-10): 11"));
    Audio.SetSfxVolume(8);
    EXPECT_EQ(Audio.GetSfxVolume(), 8);
}

TEST_F(Sounds, ARestartSilencesAllAndTheCommandStartsTheNextProducer) {
    PlaySound(Music);
    MessageBroker::Default().Publish(ForceRestartEvent{});
    RunFrames();
    PlaySound(Music);
    EXPECT_EQ(Loudest(0.5), 0);
    Logged.Allow("AudioProducer is null");
    EXPECT_EQ(RunInitializeCommand(), "AudioProducer is null");

    auto& next = *Templates().Get("Shell/AudioProducer").Instantiate().GetComponent<AudioProducer>();
    Services().Register<IAudioProducer>(next);
    EXPECT_EQ(RunInitializeCommand(), "ok");
    PlaySound(Music);
    EXPECT_TRUE(next.IsPlaying(Music));
}

TEST_F(Sounds, AButtonClicksEvenWhenItsCommandDestroysItAndRefusesWhenUnavailable) {
    ShowBound(Model, R"(<Column><Button name="Go" command="Leave"/><Button name="Own" sound="Swipe"/></Column>)");
    Tap("Own");
    EXPECT_TRUE(Heard("Swipe"));

    Get<Button>("Own").SetInteractable(false);
    Get<IInvokable>("Own").Invoke();
    EXPECT_TRUE(Heard("Invalid"));
    // Swipe was heard once above. False here means that the old play is not counted again and that
    // the refused press did not repeat it.
    EXPECT_FALSE(Heard("Swipe"));

    // Go is destroyed by its own command, in the middle of the tap that ran it, and its click must
    // still sound.
    Model->OnLeave = [&] { Named("Go").Destroy(); };
    Tap("Go");
    EXPECT_TRUE(Heard("ButtonClick"));
}

TEST_F(Sounds, ALifecycleSoundMaySkipItsFirstMomentUnlessThatIsItsLast) {
    GameObject& object = Build(R"(<Object>
        <PlayAudioEventOnLifecycleEvent audioEventSource="Swipe" lifecycleEvent="OnEnabled" skipFirstUpdate="true"/>
        <PlayAudioEventOnLifecycleEvent audioEventSource="Invalid" lifecycleEvent="OnDestroyed" skipFirstUpdate="true"/>
      </Object>)");
    // The first enabling came with Build and was skipped, so nothing has sounded yet; the second
    // one below does play.
    object.SetActive(false);
    EXPECT_FALSE(Heard("Swipe"));
    object.SetActive(true);
    EXPECT_TRUE(Heard("Swipe"));
    EXPECT_FALSE(Heard("Invalid"));
    // An object is destroyed once, so skipFirstUpdate must not hold this sound back.
    object.Destroy();
    EXPECT_TRUE(Heard("Invalid"));
}

TEST_F(Sounds, ASpeakerPlaysTheLinesSoundAtItsTriggerAndSetsThePace) {
    ShowBound(Model, R"(<Label name="Speech" with="Typewriter">
                          <PlayAudioOnChar path="Voice" vocalizationPath="Line" vocalizationTrigger="Speak"/>
                          <TextSpeedOnDialogVoiceBinding path="Voice"/>
                          <AudioEventBinding path="Speak" audioEventSource="MenuAppear"/>
                        </Label>)");
    EXPECT_FALSE(Heard("MenuAppear"));
    Model->Line.Set("Swipe");
    Model->Speak.Set();
    EXPECT_TRUE(Heard("Swipe"));
    EXPECT_TRUE(Heard("MenuAppear"));

    const auto voice = std::make_shared<DialogVoiceDefinition>();
    voice->DialogSpeed = 7;
    Model->Voice.Set(voice);
    Model->Speak.Set();
    EXPECT_TRUE(Heard("Swipe"));
    // DialogSpeed counts hundredths of a second per character: 7 gives 0.07.
    EXPECT_FLOAT_EQ(Get<Typewriter>("Speech").SecondsPerCharacter, 0.07f);
}

} // namespace
} // namespace vallowyn
