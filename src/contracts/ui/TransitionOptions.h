#pragma once

#include <string>

#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(SwipeTransition, SwipeInAndStay, SwipeOut, SwipeInThenSwipeOutFromLeft, SwipeInThenSwipeOutFromRight);

// Asks for the swipe that covers the whole screen.
struct ShowSwipeEvent {
    // Sorting orders of the swipe's canvas.
    static constexpr int AnimalCardLevelUpLayer = 50;
    static constexpr int RewardSortingLayer = 90;
    static constexpr int RealTreeSortingLayer = 98;
    static constexpr int SceneTransitionLayer = 121;

    bool IsVisible = true;
    int SortingLayerOverride = RewardSortingLayer;
    SwipeTransition Transition = SwipeTransition::SwipeInAndStay;
    bool ShowLoadingSpinner = false;
};

// Publishes a swipe on the real-tree layer, above every form, where the tree celebration and the credits play it.
void PublishRealTreeSwipe(SwipeTransition transition);

// How a move between scenes looks. The initial values are those of an ordinary move.
struct TransitionOptions {
    static constexpr const char* DefaultSplashArt = "core_splash_screen";

    bool SkipTransitionEvent = false; // close the forms and load at once, without the swipe and the fade
    std::string SplashScreenAddress = DefaultSplashArt;
    ShowSwipeEvent SwipeEvent = {.SortingLayerOverride = ShowSwipeEvent::SceneTransitionLayer};
    float FadeDuration = 1.25f;
};

} // namespace vallowyn
