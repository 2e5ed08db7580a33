/*
 * Ties the running of a clip to the life of its component: Play begins the clip and wakes the
 * frame updates, which go on until it has ended or been halted.
 */
#include "engine/motion/ClipPlayer.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void ClipPlayer::Describe(Fields<ClipPlayer>& fields) {
    fields.Base<Clip>()
        .Field("autoplay", &ClipPlayer::_playsWhenEnabled)
        .Command("Play", &ClipPlayer::Play)
        .Command("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::PlayFrom(float time) {
    Begin(Object(), time);
    Wake();
}

void ClipPlayer::OnEnabled() {
    if (IsPlaying())
        Wake();
    else if (_playsWhenEnabled)
        Play();
}

void ClipPlayer::OnDisabled() {
    // Still enabled here means that the object was deactivated, so the clip is halted and not just
    // paused.
    if (IsEnabled()) Stop();
}

bool ClipPlayer::Animate(float deltaTime) {
    Advance(Object(), deltaTime);
    return IsPlaying();
}

} // namespace vallowyn
