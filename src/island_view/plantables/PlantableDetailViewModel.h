/*
 * Holds the state of the plantable detail panel: public properties that a view reads, commands
 * that it calls, and the private services and stored values behind them. Set supplies a node and
 * begins the updates, and SetSelected(false) or Deselect ends them. The private Update methods
 * take most of their input from members, because the countdown, the taps and the stack count
 * arrive through separate subscriptions.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/async/Owned.h"
#include "base/async/Waits.h"
#include "contracts/island/GeneratorModel.h"
#include "contracts/island/NodeModel.h"
#include "contracts/island/PlantableModel.h"
#include "contracts/ui/IActiveControl.h"
#include "island_view/plantables/ProductViewModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAddressableContentResolver;
class IContextualPlayerService;
class ICostOverrideService;
class IForms;
class IGeneratorService;
class ILocalizationService;
class IMergeLookup;
class IPermissionService;
class IPlantableService;
class IResourceService;
struct AnimalModel;
struct GeneratorModifierItem;

namespace Utils {

// The amount that a buy button offers; it cycles through its choices and changes only its own text.
class IdleBuyModifier {
public:
    static constexpr const char* ONE = "1";
    static constexpr const char* TEN_PERCENT = "10%";
    static constexpr const char* MAX = "Max";
    static constexpr const char* NEXT = "Next";

    // Returns a reference to the front of the queue, which GetNextModifierValue removes on its
    // next call.
    const std::string& GetCurrentModifierValue() const { return _modifierValueQueue.front(); }
    const std::string& GetNextModifierValue();

private:
    // The front element is the current choice, and the order here is the order in which clicks
    // step through. Rotation keeps the number of entries, so front() always has an element.
    std::deque<std::string> _modifierValueQueue{ONE, TEN_PERCENT, MAX, NEXT};
};

} // namespace Utils

// The panel at the foot of the island screen while a plantable's node is selected: its name, milestone progress, the
// countdown of its merge-object generator, its companion, the instant yield and its products.
class PlantableDetailViewModel final : public UiViewModel, public IActiveControl {
public:
    // OnDeselect may be left empty; Deselect tests it before calling.
    struct Data {
        std::shared_ptr<NodeModel> Node;
        std::function<void()> OnDeselect;
    };

    static void Describe(Fields<PlantableDetailViewModel>& fields);

    void Set(Data data);
    // Changes the flag alone. Unlike SetSelected(false), it leaves the subscriptions running.
    void SetActive(bool active) override { IsActive.Set(active); }
    void SetSelected(bool selected);
    void Deselect();
    void InstantYieldButtonClicked();
    void OnAnimalEmojiClicked();
    void IdleBuyModifierButtonClicked();

    // The rows of a level, or with nextLevel the preview of the level after it.
    void UpdateProduct();
    void UpdateProducts(int level, bool nextLevel);
    // Resources first, then merge objects with the primary generator's leading, then the rest.
    void SortProducts(std::vector<GeneratorOutput>& products) const;
    static int OrderOnType(const GeneratorOutput& item);

    BoolProperty IsPlayerLevelBase;
    StringProperty InstantYieldCost;
    StringProperty InstantYieldCostLabel;
    StringProperty InstantYieldResourceIcon;
    // True while the plant is not full, whatever the balance; the next flag also requires that the
    // player can pay.
    BoolProperty IsInstantYieldInteractable;
    BoolProperty IsInstantYieldWithGemsInteractable;
    BoolProperty ShowInstantYieldButton;
    BoolProperty ShowInstantYieldWatchAddButton;
    StringProperty NextMilestoneLevel;
    StringProperty PlantableName;
    StringProperty MilestoneProgressBarText;
    FloatProperty MilestoneProgressBarValue;
    // Written while the green bar shows; under the other colours it keeps its last text.
    StringProperty GeneratorRemainingTimeText;
    // Carries two meanings in turn: the elapsed share of the run under the green bar, and the
    // share of taps made under the yellow one.
    FloatProperty GeneratorRemainingTimeProgressValue;
    BoolProperty IsIdleBuyModifierFeatureGranted;
    StringProperty IdleBuyModifierButtonText;
    BoolProperty IsActive{false};
    // The three colour flags are written together through SetBar. All start false, and after the
    // first UpdateProgressBar with a plantable exactly one is true.
    BoolProperty ShowRedProgressBar{false};
    BoolProperty ShowGreenProgressBar{false};
    BoolProperty ShowYellowProgressBar{false};
    ViewModelList<ProductViewModel> Products;
    BoolProperty HasEmoji{false};
    StringProperty EmojiPath;
    StringProperty EmojiAnimalName;
    StringProperty GeneratedObjectName;
    // Bindable copy of _isAutomated. UpdateProgressBar reads it, so it has to be set before the
    // first countdown value arrives.
    BoolProperty IsCompanionCollected{false};

private:
    void Register(ServiceContainer& services) override;

    // Used in log messages; gives an empty string when there is no node, so logging needs no check
    // of its own.
    std::string NodeId() const { return _data.Node ? _data.Node->NodeId : std::string(); }
    void SubscribeToGeneratorTimer();
    void SubscribeToLevel();
    void UpdatePlantableClicks(int remaining);
    void UpdateProgressBar();
    void UpdateInstantYieldButton();
    void UpdateProgressToNextMilestone(int level);
    void UpdateEmoji();
    void UpdateMergeObjectImprove(const std::string& definitionId, int level, std::vector<GeneratorOutput>& outputs,
                                  const std::vector<std::shared_ptr<GeneratorModel>>& generators) const;
    void SetBar(bool red, bool green, bool yellow);

    // Null until Set has found a plantable. The bar, the boost button and its click handler return
    // early in that case.
    std::shared_ptr<PlantableModel> _plantable;
    // The service pointers are borrowed from the container and never deleted here. _content and
    // _forms can stay null after Register.
    IPlantableService* _plantables = nullptr;
    IResourceService* _resources = nullptr;
    IPermissionService* _permissions = nullptr;
    IContextualPlayerService* _player = nullptr;
    IGeneratorService* _generators = nullptr;
    ILocalizationService* _localization = nullptr;
    ICostOverrideService* _costOverrides = nullptr;
    IAddressableContentResolver* _content = nullptr;
    IMergeLookup* _merge = nullptr;
    IForms* _forms = nullptr;
    // The subscriptions of the plantable on show.
    Owned<Cancellation> _disposables;
    Data _data;
    Utils::IdleBuyModifier _idleBuyModifier;
    // True while the followed generator's completed runs have reached its MaxStack.
    bool _generatorMaxStackReached = false;
    bool _isGeneratorReady = false;
    // True when the companion was collected at the time of Set; it lets the boost be offered
    // without waiting for _isGeneratorReady.
    bool _isAutomated = false;
    std::shared_ptr<AnimalModel> _animalModel;
    std::string _emojiPath;
    // _progress, _timeRemainingString and _clicksRemaining hold the latest callback values, so
    // that the bar can be redrawn when a different source fires.
    float _progress = 0;
    std::string _timeRemainingString;
    int _clicksRemaining = 0;
};

} // namespace vallowyn
