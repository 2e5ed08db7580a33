#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contracts/narrative/INarrativeStage.h"
#include "core/tags/Tags.h"
#include "engine/templates/Template.h"
#include "narrative/screens/StagedMoments.h"
#include "narrative/screens/StoryDialogPresenter.h"

namespace vallowyn {

class IMergeService;

class DynamicPointerSwipeView;

// Where the steps of the story act on the screen: it makes and removes templates, switches canvases, lays out the
// story dialog, shows the full-screen picture, and places highlights and the merge board's hints. It sits on the UI
// root beside the story's dialogs, and is the stage that the step runner finds while it is there.
class NarrativeStage final : public Component, public INarrativeStage {
public:
    static constexpr const char* HintTemplateKey = "Prefabs/DynamicPointerSwipe";
    static constexpr const char* MergeFormObjectName = "MergeLayerForm(Clone)";
    static constexpr const char* HighlightTargetButton = "highlightTarget";

    static void Describe(Fields<NarrativeStage>& fields);

    void DestroySceneObject(const std::string& stepId, const std::string& name) override;
    void CreateTemplate(const std::string& stepId, const std::string& path, const std::string& parent) override;
    void SetCanvasEnabled(const std::vector<std::string>& names, bool enabled) override;
    void OverrideStoryMessage(const std::string& category, const std::string& value) override;
    void ShowFullscreenImage(const std::string& stepId, const std::string& path, const std::string& transition,
                             float seconds) override;
    void Highlight(const std::string& stepId, const std::string& objectName,
                   const std::optional<std::string>& button) override;
    void ShowMergeGridHint(const std::string& stepId, const std::string& definitionId, MergeHintType type) override;
    void ShowTaskDragHint(const std::string& stepId, const std::string& definitionId,
                          const std::string& targetKey) override;
    void PlayPhaseUpdate(const std::string& nodeId, const std::string& zoneId) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    GameObject* FindActive(const std::string& name) const;
    DynamicPointerSwipeView* CreateSwipeView(const std::string& stepId);
    void EndHints(const TagsReported& tags);
    void PointBackAtLastTap(const std::string& stepId, IMergeService& merge);
    void RemoveHints(const std::function<bool(const std::string& stepId)>& ended);

    Handle<StoryDialogPresenter> _presenter;
    Template _highlightTemplate;
    Template _fullscreenNarrativeTemplate;
    Handle<FullscreenNarrative> _fullscreenNarrative;
    // The board's hints on show, each with the step that placed it.
    std::vector<std::pair<std::string, Handle<GameObject>>> _hints;
    // What the story last asked the player to tap on the board, such as the satchel that makes the first things.
    std::string _lastTapped;
    // A merge hint whose pair is not on the board yet, as a step and the object: it shows once the pair is there.
    std::optional<std::pair<std::string, std::string>> _waitingMerge;
};

} // namespace vallowyn
