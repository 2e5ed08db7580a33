#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/island/GeneratorModel.h"
#include "contracts/island/PlantableModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAudioProducer;
class IGeneratorService;
class IMergeLookup;
class IPlantableService;
class IResourceService;

// The harvest bubble over a plantable: what waits to be collected, and the tap that collects it.
class YieldableBubbleViewModel : public ViewModelBase {
public:
    // What the plantable's view hands over.
    struct Data {
        std::shared_ptr<PlantableModel> Plantable;
        // After a tap of the merge bubble has paid; true when the payout surged.
        std::function<void(bool payoutSurge)> OnYield;
        // When the bubble turns collectable.
        std::function<void()> OnYieldAvailable;
    };

    static constexpr double PollSeconds = 0.25;

    static void Describe(Fields<YieldableBubbleViewModel>& fields);

    void Set(Data data);
    // The tap on the bubble.
    virtual void BubbleClicked() = 0;

    StringProperty MergeItemIcon;
    BoolProperty IsYieldable;
    IntProperty RewardRarityIndex{0};
    // For the view's surge presentation; the bubble itself never fires it, its host shows surges.
    Trigger PayoutSurgeTrigger;
    StringProperty StackedQuantity;
    BoolProperty HasUnique;

protected:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    virtual void Init() = 0;
    virtual bool IsInteractable() = 0;
    virtual void UpdateYieldIcon() = 0;

    const Data& CurrentData() const { return _data; }
    const std::string& Guid() const;
    std::string NodeId() const;

    IPlantableService* _plantables = nullptr;
    IGeneratorService* _generators = nullptr;
    IResourceService* _resources = nullptr;
    IMergeLookup* _merge = nullptr;
    IAudioProducer* _audio = nullptr;

private:
    void Poll();

    Data _data;
};

// The bubble of a plantable that yields merge objects: it shows the rarest object waiting and how many runs are done.
class MergeYieldableBubbleViewModel final : public YieldableBubbleViewModel {
public:
    static void Describe(Fields<MergeYieldableBubbleViewModel>& fields);

    void BubbleClicked() override;

private:
    void Init() override {}
    bool IsInteractable() override;
    void UpdateYieldIcon() override;

    // How many of each merge object wait, from the generators' payouts and the inventory, in order of first sight.
    // Other rewards, such as currency that the plantable also yields, have no object to show and are left out.
    OrderedMap<std::string, double> TotalsByObject(bool showPotentialRewards);
    int CompletedRuns();
    void WarnOnce(const std::string& message);

    std::string _lastIcon;
    bool _hasWarned = false;
};

// The bubble of a plantable whose hand-collected generator pays a resource.
class ResourceYieldableBubbleViewModel final : public YieldableBubbleViewModel {
public:
    static void Describe(Fields<ResourceYieldableBubbleViewModel>& fields);

    void BubbleClicked() override;

private:
    void Init() override;
    bool IsInteractable() override;
    void UpdateYieldIcon() override;

    std::shared_ptr<GeneratorModel> _generator;
};

} // namespace vallowyn
