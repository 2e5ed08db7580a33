#pragma once

#include <optional>
#include <string>
#include <vector>

#include "contracts/narrative/NarrativeAction.h"

namespace vallowyn {

// A scene object plays an animation.
struct PlayAnimationEvent {
    std::string SceneObjectId;
    std::string AnimationId;
    std::string TriggerId;
};

// What a narrative step does on the screen, done by the story screens. The step runner has read and checked every
// value before it calls one of these, in the step's order; without a stage they do nothing.
class INarrativeStage {
public:
    virtual ~INarrativeStage() = default;

    virtual void DestroySceneObject(const std::string& stepId, const std::string& name) = 0;
    virtual void CreateTemplate(const std::string& stepId, const std::string& path, const std::string& parent) = 0;
    virtual void SetCanvasEnabled(const std::vector<std::string>& names, bool enabled) = 0;
    // One category of the story dialog's layout, by name or number, and its value.
    virtual void OverrideStoryMessage(const std::string& category, const std::string& value) = 0;
    virtual void ShowFullscreenImage(const std::string& stepId, const std::string& path, const std::string& transition,
                                     float seconds) = 0;
    // The button is what a tap on the highlight invokes: "highlightTarget", or the name of another object.
    virtual void Highlight(const std::string& stepId, const std::string& objectName,
                           const std::optional<std::string>& button) = 0;
    virtual void ShowMergeGridHint(const std::string& stepId, const std::string& definitionId, MergeHintType type) = 0;
    virtual void ShowTaskDragHint(const std::string& stepId, const std::string& definitionId,
                                  const std::string& targetKey) = 0;
    // Queues the zone's phase update, which reports "PhaseUpdated" when it is over.
    virtual void PlayPhaseUpdate(const std::string& nodeId, const std::string& zoneId) = 0;
};

} // namespace vallowyn
