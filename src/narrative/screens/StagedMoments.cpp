/*
 * Runs full-screen pictures and object animations on request and reports when each is over. Both
 * components subscribe to the message broker when they are created and answer with a TagsReported
 * message, so the requester and the component need not know each other. A picture request picks a
 * sprite, stops the running fades, sets the starting alphas and then starts a fade whose
 * completion sends the report. An animation request sets a trigger, watches the animator frame by
 * frame, pauses and then reports.
 */
#include "narrative/screens/StagedMoments.h"

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

constexpr Logger StagedMomentsLog("FullscreenNarrative");

// The moment that the animation has ended and is left, and the rest the scene has before the step moves on.
constexpr double SettleMilliseconds = 750;

} // namespace

void FullscreenNarrative::Describe(Fields<FullscreenNarrative>& fields) {
    fields.Field("backgroundImage", &FullscreenNarrative::_backgroundImage)
        .Field("mainImage", &FullscreenNarrative::_mainImage)
        .Field("fallbackImage", &FullscreenNarrative::_fallbackImage);
}

// The picture starts hidden as soon as the view exists, not on its first frame: whoever made it may already have
// asked for a picture, which must not vanish again.
void FullscreenNarrative::OnCreated() {
    MessageBroker::Default().Subscribe<ShowFullscreenImageEvent>(
        *this, [this](const ShowFullscreenImageEvent& event) { CreateFullscreenImage(event); });
    if (_mainImage) _mainImage->SetAlpha(0);
}

void FullscreenNarrative::CreateFullscreenImage(const ShowFullscreenImageEvent& event) {
    if (!_mainImage || !_backgroundImage) return StagedMomentsLog.Error("The full-screen picture lacks its images.");
    const auto* loader = Resolve<ResourceLoader>();
    // A missing loader and a picture that can't be found end the same way: the sprite is empty and
    // the fallback image is used.
    const Sprite picture = loader ? loader->GetSprite(event.ImagePath) : Sprite();
    _mainImage->SetSprite(picture ? picture : _fallbackImage);

    const float seconds = event.TransitionTime;
    // Both fades must stop before the alphas are set, or a tween left from the last request would
    // go on overwriting them.
    _backgroundFade.Kill();
    _mainFade.Kill();
    if (event.TransitionType == "FadeIn") {
        // The backdrop is opaque at once and only the picture fades in over it.
        _backgroundImage->SetAlpha(1);
        _mainImage->SetAlpha(0);
        Fade(*_mainImage, 1, seconds, /*reports=*/true);
    } else if (event.TransitionType == "FadeOut") {
        _backgroundImage->SetAlpha(1);
        _mainImage->SetAlpha(0);
        // Only the backdrop changes visibly here. The main image is already at 0, and its tween of
        // equal length serves to send the report at the end.
        _backgroundFade = Tween::Fade(*_backgroundImage, 0, seconds).Play(*this);
        Fade(*_mainImage, 0, seconds, /*reports=*/true);
    } else if (event.TransitionType == "FadeOutMain") {
        // The backdrop keeps whatever alpha the previous request left it with.
        _mainImage->SetAlpha(1);
        Fade(*_mainImage, 0, seconds, /*reports=*/true);
    } else {
        _mainImage->SetAlpha(1);
        // There is no tween to wait for, so the report goes out before this method returns and the
        // transition time is not used.
        CompleteCallback(TagEvent::FullscreenImageTransitionDone);
    }
}

void FullscreenNarrative::Fade(Image& image, float to, float seconds, bool reports) {
    TweenPlan fade = Tween::Fade(image, to, seconds);
    // The callback is attached to the plan before Play starts it. It captures nothing, since
    // CompleteCallback is static.
    if (reports) fade.OnComplete([] { CompleteCallback(TagEvent::FullscreenImageTransitionDone); });
    // The tween is stored here whichever image is passed, so that the next request can kill it.
    _mainFade = fade.Play(*this);
}

void FullscreenNarrative::CompleteCallback(TagEvent tag) {
    MessageBroker::Default().Publish(TagsReported(tag, {""}));
}

// Swaps the sprite only, leaving alpha and running fades as they are. An empty picture keeps the
// current one, but the name is logged all the same.
void FullscreenNarrative::OnAssetLoaded(const Sprite& picture, const std::string& assetName) {
    if (picture && _mainImage) _mainImage->SetSprite(picture);
    StagedMomentsLog.Info("Loaded in asset: {}", assetName);
}

void PlayAnimationListener::Describe(Fields<PlayAnimationListener>& fields) {
    fields.Field("animatorController", &PlayAnimationListener::_animatorController);
}

void PlayAnimationListener::OnCreated() {
    MessageBroker::Default().Subscribe<PlayAnimationEvent>(
        *this, [this](const PlayAnimationEvent& event) { PlayAnimation(event).Detach(); });
}

// The event is taken by value because the coroutine outlives the handler's reference to it.
Task<> PlayAnimationListener::PlayAnimation(PlayAnimationEvent event) {
    // Each listener receives every request, and those with another name drop out here.
    if (!_animatorController || event.SceneObjectId != Object().Name()) co_return;
    _animatorController->SetTrigger(event.TriggerId);
    // A frame passes before the first check. Checked straight after the trigger, the animator
    // could still be in neither the transition nor the named state, and the wait would end before
    // the animation began.
    do {
        co_await NextFrame();
    } while (_animatorController &&
             (_animatorController->IsInTransition() || _animatorController->IsIn(event.AnimationId)));
    co_await Delay(SettleMilliseconds);
    // This is also reached when the animator disappears during the wait, since the loop ends on an
    // empty handle.
    MessageBroker::Default().Publish(TagsReported(TagEvent::AnimationComplete, {Object().Name()}));
}

} // namespace vallowyn
