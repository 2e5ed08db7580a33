#pragma once

#include <any>
#include <functional>

#include "base/reflect/Enum.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// The modal presentations, the most urgent first.
VALLOWYN_ENUM(UIEventType, RewardBox, MapReveal, ContentDiscovered, InterstitialMessage, OfflineAccumulation,
              RealTreeCelebration, AnimalReveal, StoryMessage, SetPieceUnlock, SetPieceGroupUnlock, AdWatchMilestone,
              ForceLevelUpModal);

// Asks the UI queue for a turn. The work is done in OnStart, or by whoever listens for UIRequested.
struct UIQueueRequested {
    UIEventType Type = UIEventType::RewardBox;
    RewardContext Context = RewardContext::None;
    bool AllowDuplicate = false; // without it, the request is dropped while another of its type is queued
    std::function<void()> OnStart = {};
    std::any State = {};
};

// A request's turn has come.
struct UIRequested {
    UIEventType Type = UIEventType::RewardBox;
    std::any State = {};
};

// Ends a turn. Whoever takes one publishes this exactly once on every path, or the queue waits for ever.
struct UIFinished {
    UIEventType Type = UIEventType::RewardBox;
    std::function<void()> ActionTrigger = {}; // for other listeners; the queue never runs it
};

} // namespace vallowyn
