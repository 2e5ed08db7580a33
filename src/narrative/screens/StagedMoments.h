#pragma once

#include <string>

#include "base/async/Task.h"
#include "contracts/narrative/INarrativeStage.h"
#include "core/tags/TagEventType.h"
#include "engine/canvas/Image.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"

// The scene components with which steps of the story stage a moment, and learn when it is over.

namespace vallowyn {

// A picture of the story over the whole screen, and how it comes or goes.
struct ShowFullscreenImageEvent {
    std::string ImagePath;
    std::string TransitionType; // "FadeIn", "FadeOut", "FadeOutMain", or anything else for at once
    float TransitionTime = 0;   // seconds
};

// Covers the screen with a story picture over a backdrop, fades it in or out, and reports
// "FullscreenImageTransitionDone" when the fade is over. It never hides itself: a picture that has faded in stays
// until another transition, or until a step destroys it.
class FullscreenNarrative final : public Component {
public:
    static void Describe(Fields<FullscreenNarrative>& fields);

    void CreateFullscreenImage(const ShowFullscreenImageEvent& event);
    static void CompleteCallback(TagEvent tag);
    // For a picture loaded elsewhere.
    void OnAssetLoaded(const Sprite& picture, const std::string& assetName);

private:
    void OnCreated() override;
    void Fade(Image& image, float to, float seconds, bool reports);

    Handle<Image> _backgroundImage;
    Handle<Image> _mainImage;
    Sprite _fallbackImage;
    Tween _backgroundFade;
    Tween _mainFade;
};

// Sits on an animated object of a scene. When a step asks this object to play, it sets the animator's trigger, waits
// until the animation has been played, and reports the object's name with "AnimationComplete".
class PlayAnimationListener final : public Component {
public:
    static void Describe(Fields<PlayAnimationListener>& fields);

    // Started on every request and not waited for. Several listeners may share one name, and each plays.
    Task<> PlayAnimation(PlayAnimationEvent event);

private:
    void OnCreated() override;

    Handle<Animator> _animatorController;
};

} // namespace vallowyn
