/*
 * Turns one merge object id into the contents of a form: title, event countdown, chain list,
 * source list and, for a spawner, its products. SetMergeObjectChain is the centre of it.
 * Initialize calls it with the id from the form's state, and the buttons of spawner and product
 * entries call it again with another id, so one form can walk from chain to chain. Timed work for
 * the current object goes into _shown, which is cleared at the start of each such call and again
 * on closing.
 */
#include "merge/screens/MergeObjectChainViewModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/island/NodeFocusMaker.h"
#include "contracts/island/NodeModel.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/narrative/IContentDiscoveryService.h"
#include "contracts/social/ILTEService.h"
#include "contracts/social/SocialDefinitions.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr Logger MergeObjectChainViewModelLog("MergeObjectChainViewModel");

} // namespace

void MergeObjectChainViewModel::Describe(Fields<MergeObjectChainViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("ObjectNameAndLevel", &MergeObjectChainViewModel::ObjectNameAndLevel)
        .Property("MergeChainCursor", &MergeObjectChainViewModel::MergeChainCursor)
        .Property("MergeChainProductList", &MergeObjectChainViewModel::MergeChainProductList)
        .Property("MergeObjectSourceList", &MergeObjectChainViewModel::MergeObjectSourceList)
        .Property("SpawnerRewardList", &MergeObjectChainViewModel::SpawnerRewardList)
        .Property("ShowSocialTimer", &MergeObjectChainViewModel::ShowSocialTimer)
        .Property("ShowProducedMergeObjects", &MergeObjectChainViewModel::ShowProducedMergeObjects)
        .Property("SocialTimerText", &MergeObjectChainViewModel::SocialTimerText);
}

// The two services taken with Resolve may be null, and StartEventTimer tests both before use. The
// ones taken with Require are used elsewhere without a test.
void MergeObjectChainViewModel::Register(ServiceContainer& services) {
    _merge = &services.Require<IMergeLookup>();
    _discovery = &services.Require<IContentDiscoveryService>();
    _events = services.Resolve<ILTEService>();
    _contexts = services.Resolve<IGameContextManager>();
    _sources = &services.Require<IMergeObjectSourceService>();
    _plantables = &services.Require<IPlantableService>();
    _animals = &services.Require<IAnimalService>();
    _nodes = &services.Require<INodeService>();
    _forms = &services.Require<IForms>();
    _texts = &services.Require<ILocalizationService>();
}

// The id comes from the state the form was opened with, so that state has to be in place by now.
// With an empty id nothing is filled.
void MergeObjectChainViewModel::Initialize(const UserReadGuard&) {
    SetMergeObjectChain(CurrentState().MergeObjectDefinitionId);
}

// Order matters here: the old timers go first, then the definition and level are stored, and only
// then are the parts that depend on them filled. An empty id or one without a definition returns
// early and leaves the displayed properties as they were.
void MergeObjectChainViewModel::SetMergeObjectChain(const std::string& id) {
    // The delayed cursor step reads _level when it runs, so one left over from the previous object
    // would move the cursor by the new object's level. Clearing has to come before
    // StartEventTimer, which adds to the same group.
    _shown.Clear();
    if (id.empty()) return;
    _definition = _merge->GetMergeObjectDefinition(id);
    if (!_definition) return;
    _level = _merge->GetMergeObjectLevel(id);
    ObjectNameAndLevel.Set(
        fmt::format("{}  |  {} {}", _texts->Get(_definition->Name), _texts->Get("LOC_LVL_LABEL"), _level));
    ShowProducedMergeObjects.Set(_definition->InteractionType == MergeInteractionType::Spawner);
    // No row is marked while the lists are being replaced. The cursor gets its row at the end,
    // after the delay.
    MergeChainCursor.Set(-1);
    StartEventTimer(*_definition);

    // On an error the title and the event timer are already set, but no cursor step is scheduled,
    // so the cursor stays at -1.
    const auto chain = _merge->GetMergeObjectChain(id);
    if (chain.HasError()) return;
    FillChain(chain.Response);
    FillSources(id, _level);
    if (ShowProducedMergeObjects.Value()) FillProducts(*_definition, _level);

    // Levels count from one and list rows from zero: an object of level 3 puts the cursor on row
    // 2.
    After(_shown, CursorDelaySeconds, [this] { MergeChainCursor.Set(_level - 1); });
}

// The countdown runs only if an event is active and belongs to the context the player is in now.
// In other cases no timer is started, and the object's type alone decides whether the timer area
// shows.
void MergeObjectChainViewModel::StartEventTimer(const MergeObjectDefinition& definition) {
    const auto event = _events ? _events->GetActiveLTE() : nullptr;
    if (event && _contexts && event->Context == _contexts->CurrentContext()) {
        ShowSocialTimer.Set(true);
        // The end time is copied into the callback, so the event object need not outlive this
        // call.
        Every(_shown, EventTimerSeconds, [this, endsAt = event->EndsAt] {
            // Held at zero once the event is over: with an end of 1000 and a clock of 1030 the
            // difference is -30, and 0 is formatted instead.
            const std::int64_t left = std::max<std::int64_t>(0, endsAt - TimeHelper::CurrentUTCTimeInSeconds());
            SocialTimerText.Set(TimeHelper::GetTimeRemainingStringHours(left));
        });
    } else {
        ShowSocialTimer.Set(definition.Type == MergeType::Social);
    }
}

// Builds one record per chain member, in chain order, which is the order the cursor row relies on.
// A chain of six gets arrows at positions 0, 1, 2 and 4: position 3 ends the first row, and
// position 5 has nothing after it. Members the player has not discovered stay in the list, marked
// hidden, so positions do not shift.
void MergeObjectChainViewModel::FillChain(const MergeObjectDefinitions& chain) {
    std::vector<GeneratorOutput> records;
    for (std::size_t position = 0; position < chain.size(); ++position) {
        const std::string& id = chain[position]->Id;
        records.push_back({
            .Reward = Reward(RewardAction::Grant, RewardType::MergeObject, id, 1),
            .IsHidden = !_discovery->IsContentDiscovered(ContentDiscoveryType::MergeObject, id),
            // Rows hold four, so the arrow after the last of a row would point off the screen.
            .ShowBecomesArrow = (position + 1) % ItemsPerRow != 0 && position + 1 < chain.size(),
        });
    }
    MergeChainProductList.Set(records);
}

std::string MergeObjectChainViewModel::SourceTitle(const std::string& name, int level) const {
    return fmt::format("{} | {} {}", _texts->Get(name), _texts->Get("LOC_LVL_LABEL"), level);
}

// Adds at most one entry for each kind of source: animal, plantable, then spawner or chest. The
// last step adds an entry in either branch, so the finished list is never empty.
void MergeObjectChainViewModel::FillSources(const std::string& id, int level) {
    std::vector<MergeObjectSourceListItemViewModel::Data> entries;
    const std::string buttonText = _texts->Get("LOC_MERGESOURCE_TOOLTIP_BUTTON");

    const auto animals = _sources->GetMergeObjectSource(id, ObtainableSource::Animal);
    if (!animals.empty()) {
        // The first source is the fallback. It is replaced by the first animal reported active, so
        // an animal in play is preferred to an earlier one that is not.
        auto chosen = animals.front();
        for (const auto& source : animals) {
            if (const auto active = _animals->IsActive(source.SourceId); active.Response) {
                chosen = source;
                break;
            }
        }
        // Both the response and its definition can be absent, and then the animal entry is left
        // out.
        if (const auto animal = _animals->GetAnimal(chosen.SourceId); animal.Response && animal.Response->Definition) {
            const auto& definition = *animal.Response->Definition;
            entries.push_back({.TooltipTitle = SourceTitle(definition.Name, level),
                               .TooltipDescription = _texts->Get(definition.Description),
                               .TooltipTypeData = definition.Id,
                               .IconPath = definition.CardIcon,
                               .Source = ObtainableSource::Animal,
                               .ButtonText = buttonText,
                               .ButtonId = definition.Id});
        }
    }

    const auto plantables = _sources->GetMergeObjectSource(id, ObtainableSource::Plantable);
    if (!plantables.empty()) {
        // Only the first plantable is considered. If its definition is not found, the next one is
        // not tried.
        if (const auto plantable = _plantables->GetPlantableDefinition(plantables.front().SourceId)) {
            entries.push_back({.TooltipTitle = SourceTitle(plantable->Name, level),
                               .TooltipDescription = _texts->Get(plantable->Description),
                               .TooltipTypeData = plantable->Id,
                               .IconPath = plantable->Icon,
                               .Source = ObtainableSource::Plantable,
                               .ButtonText = buttonText,
                               .NestedTooltipButtonCallback =
                                   Guard([this, plantableId = plantable->Id] { ShowPlantableOnIsland(plantableId); }),
                               .ButtonId = plantable->Id});
        }
    }

    const auto spawners = _sources->GetMergeObjectSource(id, ObtainableSource::Spawner);
    // A null here covers two cases, no spawner source and a spawner id without a definition, and
    // both lead to the chest entry.
    const auto spawner = spawners.empty() ? nullptr : _merge->GetMergeObjectDefinition(spawners.front().SourceId);
    if (spawner) {
        entries.push_back(
            {.TooltipTitle = SourceTitle(spawner->Name, level),
             .TooltipDescription = _texts->Get(spawner->Description),
             .TooltipTypeData = spawner->Id,
             .IconPath = spawner->Icon,
             .Source = ObtainableSource::Spawner,
             .ButtonText = buttonText,
             .NestedTooltipButtonCallback = Guard([this, spawnerId = spawner->Id] { SetMergeObjectChain(spawnerId); }),
             .ButtonId = spawner->Id});
    } else {
        // This entry has no definition behind it to supply a button id, so the id is made from
        // this view model's address, which no other live view model shares.
        entries.push_back({.TooltipTitle = _texts->Get("LOC_MERGECHAIN_GACHA_REWARD_TOOLTIP_TITLE"),
                           .TooltipDescription = _texts->Get("LOC_MERGECHAIN_GACHA_REWARD_TOOLTIP_DESCRIPTION"),
                           .IconPath = ChestIcon,
                           .Source = ObtainableSource::Chest,
                           .ButtonText = buttonText,
                           .NestedTooltipButtonCallback = Guard([this] {
                               _forms->OpenWithPrevious(FormType::StoreForm);
                               MessageBroker::Default().Publish(
                                   ForceNavigationChangeEvent{.Target = FocusTarget::StoreLayer});
                           }),
                           .ButtonId = std::to_string(reinterpret_cast<std::uintptr_t>(this))});
    }
    MergeObjectSourceList.Set(entries);
}

// Ids without a definition are skipped, so the list can be shorter than the spawner's reward list.
// The button of a product opens that product's own chain on this form.
void MergeObjectChainViewModel::FillProducts(const MergeObjectDefinition& spawner, int /*level*/) {
    std::vector<SpawnRewardItemViewModel::Data> products;
    const std::string buttonText = _texts->Get("LOC_SPAWNERPRODUCT_TOOLTIP_BUTTON");
    for (const std::string& id : _merge->GetSpawnerRewardIds(spawner.SpawnerId)) {
        const auto product = _merge->GetMergeObjectDefinition(id);
        if (!product) continue;
        // Each product shows its own level, not the spawner's.
        products.push_back({.TooltipTitle = fmt::format("{}  |  {} {}", _texts->Get(product->Name),
                                                        _texts->Get("LOC_LVL_LABEL"), _merge->GetMergeObjectLevel(id)),
                            .TooltipDescription = product->Description,
                            .SpawnerTooltipTypeData = product->Name,
                            .ButtonText = buttonText,
                            .ButtonId = id,
                            .IconPath = product->Icon,
                            .NestedTooltipButtonCallback = Guard([this, id] { SetMergeObjectChain(id); })});
    }
    SpawnerRewardList.Set(products);
}

// The camera goes to the first node of the plantable and the island selects it. Where no island views are there to
// make the camera's command, the island still takes the focus.
// The camera goes only to a node that stands on the island: one in a zone not yet open has no anchor there, and is
// passed over as if the plantable had no node there at all. Without the island's views any node is as good.
void MergeObjectChainViewModel::ShowPlantableOnIsland(const std::string& plantableId) {
    // May be empty, and is tested before each use below.
    const auto& focus = NodeFocusMaker::Shared();
    const auto nodes = _nodes->GetNodeByPlantableId(plantableId);
    const auto shown =
        std::ranges::find_if(nodes, [&focus](const auto& node) { return node && (!focus || node->CameraAnchor); });
    // With no suitable node the form stays open and nothing is published.
    if (shown == nodes.end()) return;
    const std::string nodeId = (*shown)->NodeId;
    // The command is null when there is no focus maker, and also when the maker returns none. Both
    // take the fallback below, which switches the layer without aiming the camera at the node.
    const CommandPtr command = focus ? focus(nodeId, FocusTarget::IdleLayer, PlantableLensSize, 0, true) : nullptr;
    if (command) {
        command
            ->IfError([](std::exception_ptr failure) {
                MergeObjectChainViewModelLog.Error("Could not show the plantable: ", failure);
            })
            .Execute();
    } else {
        MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::IdleLayer});
    }
    // Sent after either branch, so the node is selected whether or not a camera command was made.
    // The form closes last.
    MessageBroker::Default().Publish(NodeSelected{.Id = nodeId});
    Close();
}

// The timers call back into this view model, so they are dropped here and do not go on updating a
// closed form.
void MergeObjectChainViewModel::IsClosing() {
    MessageBroker::Default().Publish(ClearTooltipButtonMap{});
    _shown.Clear();
}

} // namespace vallowyn
