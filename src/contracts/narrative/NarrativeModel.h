#pragma once

#include <memory>
#include <string>
#include <utility>

#include "contracts/narrative/NarrativeDefinitions.h"

namespace vallowyn {

// The player's progress through one chapter.
struct NarrativeModel {
    NarrativeModel() = default;
    NarrativeModel(std::string chapterId, bool isForceDisabled)
        : NarrativeChapterId(std::move(chapterId)), IsForceDisabled(isForceDisabled) {}

    std::string NarrativeChapterId;
    // Empty before the first launch.
    std::string CurrentStepId;
    bool IsCompleted = false;
    // Cleared again on completion.
    bool IsStarted = false;
    // The current step is to be dispatched again on the next tag report.
    bool IsResuming = false;

    std::shared_ptr<NarrativeChapterDefinition> ChapterDefinition;
    // Null for a chapter that is not enabled.
    std::shared_ptr<NarrativeStepChainDefinition> StepDefinitions;
    // Its definitions are incomplete.
    bool IsForceDisabled = false;

    bool Enabled() const { return !IsForceDisabled && ChapterDefinition && ChapterDefinition->Enabled; }

    static void Describe(Fields<NarrativeModel>& fields);
};

} // namespace vallowyn
