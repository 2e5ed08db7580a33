#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/narrative/NarrativeModel.h"
#include "core/ServiceResponse.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// A step has become current, and its actions are to be performed.
struct ShowTutorialEvent {
    std::shared_ptr<NarrativeStepDefinition> StepDefinition;
    std::string ChapterId;
};

// The tutorial's screens are to close: its dialogs, among them.
struct CloseTutorialEvent {};

// Decides when the chapters of the tutorial and the story begin, which step is current, and when they end.
class INarrativeService : public IPersistableService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, NarrativeChapterInvalid, NarrativeChapterAlreadyStarted,
                         NarrativeChapterAlreadyComplete, NarrativeChapterIsNotActive, NarrativeStepInvalid,
                         NarrativeStepIndexOutOfRange, NarrativeDisabled, ConditionsNotMet);

    // Launches and advances the chapters that the tags concern, and answers those.
    virtual ServiceResponse<std::vector<std::shared_ptr<NarrativeModel>>>
    HandleTagsReported(const TagsReported& tags) = 0;

    // Starts a chapter if its player condition holds, whatever its prerequisites and its tag expression.
    virtual ServiceResponse<std::shared_ptr<NarrativeModel>> LaunchNarrative(const std::string& chapterId) = 0;
    // Moves on to the step after this one, or completes the chapter.
    virtual ServiceResponse<std::shared_ptr<NarrativeModel>> MarkStepAsComplete(const std::string& chapterId,
                                                                                const std::string& stepId) = 0;
    virtual ServiceResponse<std::shared_ptr<NarrativeModel>> MarkChapterAsComplete(const std::string& chapterId) = 0;
    // Only publishes the ShowTutorialEvent, even while the narrative is switched off.
    virtual void DispatchNarrativeChapter(const std::string& chapterId,
                                          std::shared_ptr<NarrativeStepDefinition> step) = 0;

    // Stores a setting, which takes effect when a context is next loaded.
    virtual void SetNarrativeSystemEnabled(bool enabled) = 0;
    virtual bool GetNarrativeSystemEnabled() const = 0;
    virtual ServiceResponse<std::vector<std::string>> GetAllChapterIds() const = 0;
    // Whether the island tutorial is over: a chapter tagged "ftue_complete" has been completed.
    virtual bool IsIdleFtueComplete() const = 0;
};

} // namespace vallowyn
