#pragma once

#include "support/UiTest.h"
#include "ui/audio/AudioProducer.h"

namespace vallowyn {

// A fixture of views in which the game's sounds can be heard.
class AudibleUiTest : public UiTest {
protected:
    AudibleUiTest() {
        Services().Register<IAudioProducer>(Audio);
        Audio.Initialize();
    }

    // Whether the event is playing. It is then silent, so the next question is about what happens from now on.
    bool Heard(std::string_view eventName) {
        const bool isPlaying = Audio.IsPlaying(eventName);
        Audio.StopAudioEventByGuid(SoundGuid::Of(eventName));
        return isPlaying;
    }

    AudioProducer& Audio = TheScene().Create("Audio").AddComponent<AudioProducer>();
};

} // namespace vallowyn
