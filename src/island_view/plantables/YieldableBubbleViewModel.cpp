/*
 * Runs the harvest bubble over a plantable. The base class holds the shared properties and the
 * polling, while its subclasses decide through Init, IsInteractable and UpdateYieldIcon what
 * counts as collectable and which icon stands for it. Set stores the plantable, lets the subclass
 * prepare itself and then starts the poll if a generator yields merge objects. The resource bubble
 * picks one generator to stand for, and its tap asks the plantable service for the payout and
 * reports the harvest as tags.
 */
#include "island_view/plantables/YieldableBubbleViewModel.h"

#include <algorithm>
#include <ranges>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeLookup.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

void YieldableBubbleViewModel::Describe(Fields<YieldableBubbleViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("MergeItemIcon", &YieldableBubbleViewModel::MergeItemIcon)
        .Property("IsYieldable", &YieldableBubbleViewModel::IsYieldable)
        .Property("RewardRarityIndex", &YieldableBubbleViewModel::RewardRarityIndex)
        .Trigger("PayoutSurgeTrigger", &YieldableBubbleViewModel::PayoutSurgeTrigger)
        .Property("StackedQuantity", &YieldableBubbleViewModel::StackedQuantity)
        .Property("HasUnique", &YieldableBubbleViewModel::HasUnique)
        .Command("BubbleClicked", &YieldableBubbleViewModel::BubbleClicked);
}

void YieldableBubbleViewModel::Register(ServiceContainer& services) {
    _plantables = &services.Require<IPlantableService>();
    _generators = &services.Require<IGeneratorService>();
    _resources = &services.Require<IResourceService>();
    _merge = &services.Require<IMergeLookup>();
    // Absent where nothing plays sound, as in a check of the templates.
    _audio = services.Resolve<IAudioProducer>();
}

void YieldableBubbleViewModel::Initialize(const UserReadGuard&) {
    IsYieldable.Set(false);
    HasUnique.Set(false);
    StackedQuantity.Set("0");
    MergeItemIcon.Set("");
}

void YieldableBubbleViewModel::Set(Data data) {
    _data = std::move(data);
    // Init reads the plantable through CurrentData, so the data must be stored first. It runs even
    // without a plantable, which lets the resource bubble drop its former generator.
    Init();
    if (!_data.Plantable) return;

    // Only merge objects wait for a tap; a plantable that only yields resources has nothing to poll for.
    const auto generators = _generators->GetGeneratorsByGUIDs(_data.Plantable->GeneratorGuids);
    if (generators.HasError()) return;
    if (std::ranges::none_of(generators.Response,
                             [](const auto& generator) { return IsMergeObject(generator->Reward.Type); }))
        return;
    // At 0.25 seconds this checks four times a second.
    Every(*this, PollSeconds, [this] { Poll(); });
}

void YieldableBubbleViewModel::Poll() {
    const bool interactable = IsInteractable();
    // Compares with the value of the previous poll, so it must precede the write below. Polls that
    // find false, true, true, false, true call back twice, once for each change to true. The
    // callback is optional.
    if (interactable && !IsYieldable.Value() && _data.OnYieldAvailable) _data.OnYieldAvailable();
    IsYieldable.Set(interactable);
    UpdateYieldIcon();
}

const std::string& YieldableBubbleViewModel::Guid() const {
    // The function returns a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return _data.Plantable ? _data.Plantable->Guid : none;
}

std::string YieldableBubbleViewModel::NodeId() const {
    return _data.Plantable ? _data.Plantable->NodeId : std::string();
}

void ResourceYieldableBubbleViewModel::Describe(Fields<ResourceYieldableBubbleViewModel>& fields) {
    fields.Base<YieldableBubbleViewModel>();
}

// The last hand-collected resource generator is the one that the bubble stands for.
void ResourceYieldableBubbleViewModel::Init() {
    _generator = nullptr;
    if (!CurrentData().Plantable) return;
    for (const std::string& guid : CurrentData().Plantable->GeneratorGuids) {
        const auto generator = _generators->GetGeneratorByGUID(guid);
        // Generators that fail to load or collect by themselves are passed over. With an
        // auto-collecting A and hand-collected resource generators B and C, in that order, B is
        // taken and then replaced by C.
        if (generator.HasError() || generator.Response->IsAutoCollect()) continue;
        if (generator.Response->RewardType() == RewardType::Resource) _generator = generator.Response;
    }
}

bool ResourceYieldableBubbleViewModel::IsInteractable() {
    // Without a matching generator the bubble can't be tapped; otherwise one completed run is
    // enough.
    return _generator && _generator->CompletedRuns.Value() > 0;
}

void ResourceYieldableBubbleViewModel::UpdateYieldIcon() {
    if (!_generator) return;
    const auto resource = _resources->GetResource(_generator->Reward.Id);
    if (resource && resource->Definition) MergeItemIcon.Set(resource->Definition->Icon);
}

void ResourceYieldableBubbleViewModel::BubbleClicked() {
    // Checked again at the tap, so a tap with no completed run neither asks for a payout nor
    // reports a harvest.
    if (!IsInteractable()) return;
    // Daily tasks count the gatherings that the player taps. A plant gathered by its leaves is harvested as much as one
    // gathered by its objects, so a task that asks for a harvest counts either.
    if (!_plantables->YieldPayout(Guid(), false).HasError() && CurrentData().Plantable) {
        // Both tags carry the definition id, so they name the kind of plantable and not the single
        // one on this node. A failed payout reports neither.
        const std::string& plantable = CurrentData().Plantable->DefinitionId;
        MessageBroker::Default().Publish(TagsReported(TagEvent::YieldableBubbleClicked, {plantable}));
        MessageBroker::Default().Publish(TagsReported(TagEvent::HarvestedPlantable, {plantable}));
    }
    // Refreshed whether or not the payout succeeded.
    UpdateYieldIcon();
}

} // namespace vallowyn
