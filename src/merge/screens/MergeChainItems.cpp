/*
 * Fills the bindable properties of four small view models from plain records, so that a view can
 * show them without asking any service itself. Describe ties the names used in bindings to the
 * members, Register fetches the services for the two view models that look things up, and Set does
 * the filling, so for those two Register has to run before Set. The two rows that carry a tooltip
 * button also publish its action through the message broker under the button's id. In the three
 * rows that have it, ReadyToShow is raised last, once the other values are in place.
 */
#include "merge/screens/MergeChainItems.h"

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/narrative/IContentDiscoveryService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/social/ITradeService.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

void MergeChainItemViewModel::Describe(Fields<MergeChainItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("ShowGeneratorLevel", &MergeChainItemViewModel::ShowGeneratorLevel)
        .Property("ShowBecomesArrow", &MergeChainItemViewModel::ShowBecomesArrow)
        .Property("ShowHiddenProductIcon", &MergeChainItemViewModel::ShowHiddenProductIcon)
        .Property("IsHidden", &MergeChainItemViewModel::IsHidden)
        .Property("DisplayHint", &MergeChainItemViewModel::DisplayHint)
        .Property("DisplayTradeHint", &MergeChainItemViewModel::DisplayTradeHint)
        .Property("IconPath", &MergeChainItemViewModel::IconPath)
        .Property("MergeItemLevel", &MergeChainItemViewModel::MergeItemLevel)
        .Property("BecomesArrowColour", &MergeChainItemViewModel::BecomesArrowColour)
        .Property("ReadyToShow", &MergeChainItemViewModel::ReadyToShow)
        .Property("TooltipTitle", &MergeChainItemViewModel::TooltipTitle)
        .Property("TooltipDescription", &MergeChainItemViewModel::TooltipDescription)
        .Property("TooltipType", &MergeChainItemViewModel::TooltipType)
        .Property("TooltipTypeData", &MergeChainItemViewModel::TooltipTypeData);
}

// Trades are optional: Resolve may leave that pointer null, and Set checks it before use. The
// other services are used without a check, which is why they are fetched with Require.
void MergeChainItemViewModel::Register(ServiceContainer& services) {
    _merge = &services.Require<IMergeLookup>();
    _tasks = &services.Require<ITaskChainService>();
    _trades = services.Resolve<ITradeService>();
    _discovery = &services.Require<IContentDiscoveryService>();
    _texts = &services.Require<ILocalizationService>();
}

// Builds the row from one record plus what the lookups say about its reward id. The definition may
// be null, so each use of it is guarded. A visible record without a definition still gets its
// level, hints and fallback icon, but its tooltip properties are left as they were.
void MergeChainItemViewModel::Set(const GeneratorOutput& record) {
    const std::string& id = record.Reward.Id;
    const auto definition = _merge->GetMergeObjectDefinition(id);
    const int level = _merge->GetMergeObjectLevel(id);
    // Asked once because three results hang on it: the task hint, the trade hint and the icon for
    // a hidden product.
    const bool isNeeded = _tasks->IsNeededInActiveTask(RewardType::MergeObject, id);

    ShowGeneratorLevel.Set(record.ShowGeneratorLevel);
    DisplayHint.Set(isNeeded);
    // The task hint wins, so the two hints are never both on after this call. The trade service is
    // asked only when no active task needs the object.
    DisplayTradeHint.Set(!isNeeded && _trades && _trades->IsNeededInTrade(RewardType::MergeObject, id));
    ShowBecomesArrow.Set(record.ShowBecomesArrow);
    // Needs both conditions: an object that is needed but already revealed shows the plain hint
    // without this icon.
    ShowHiddenProductIcon.Set(isNeeded && record.IsHidden);
    IsHidden.Set(ShowHiddenProductIcon.Value() || record.IsHidden);
    // The fallback covers two cases, an id with no definition and a definition whose icon is
    // empty, so the view never gets an empty path.
    IconPath.Set(definition && !definition->Icon.empty() ? definition->Icon : MissingIcon);
    MergeItemLevel.Set(std::to_string(level));

    // A hidden object gives away neither its name nor its description; the tooltip only points to
    // the step before it. At level 4 the text reads "Merge level 3 items to reveal this one."
    if (record.IsHidden) {
        TooltipTitle.Set("?");
        TooltipDescription.Set(fmt::format("Merge level {} items to reveal this one.", level - 1));
        TooltipType.Set(TooltipType::MergeObjectUnknown);
    } else if (definition) {
        // The name and the level label are localized, the level is a plain number. With the texts
        // "Oak" and "Lvl" and level 3 the title is "Oak | Lvl 3".
        TooltipTitle.Set(fmt::format("{} | {} {}", _texts->Get(definition->Name), _texts->Get("LOC_LVL_LABEL"), level));
        TooltipDescription.Set(_texts->Get(definition->Description));
        TooltipType.Set(TooltipType::MergeObjectKnown);
        TooltipTypeData.Set(id);
    }
    // The last object of a chain has an empty Becomes and keeps whatever arrow colour it had. For
    // the others, an error from the discovery lookup counts as not yet discovered and gives the
    // lighter colour, while a successful result gives the darker one.
    if (definition && !definition->Becomes.empty()) {
        const bool nextIsKnown = !_discovery->GetContentDiscoveredAt(definition->Becomes).HasError();
        BecomesArrowColour.Set(nextIsKnown ? "#9C6E04" : "#E2C88B");
    }
    ReadyToShow.Set(true);
}

void MergeObjectSourceListItemViewModel::Describe(Fields<MergeObjectSourceListItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("ResourceIconPath", &MergeObjectSourceListItemViewModel::ResourceIconPath)
        .Property("AddressableIconPath", &MergeObjectSourceListItemViewModel::AddressableIconPath)
        .Property("ReadyToShow", &MergeObjectSourceListItemViewModel::ReadyToShow)
        .Property("TooltipTitle", &MergeObjectSourceListItemViewModel::TooltipTitle)
        .Property("TooltipDescription", &MergeObjectSourceListItemViewModel::TooltipDescription)
        .Property("MergeObjectSourceType", &MergeObjectSourceListItemViewModel::MergeObjectSourceType)
        .Property("TooltipTypeData", &MergeObjectSourceListItemViewModel::TooltipTypeData)
        .Property("Label", &MergeObjectSourceListItemViewModel::Label)
        .Property("IsAddressableIcon", &MergeObjectSourceListItemViewModel::IsAddressableIcon)
        .Property("SourceIsAnimal", &MergeObjectSourceListItemViewModel::SourceIsAnimal)
        .Property("SourceIsPlantable", &MergeObjectSourceListItemViewModel::SourceIsPlantable)
        .Property("SourceIsGacha", &MergeObjectSourceListItemViewModel::SourceIsGacha)
        .Property("SourceIsSpawner", &MergeObjectSourceListItemViewModel::SourceIsSpawner)
        .Property("TooltipButtonTextKey", &MergeObjectSourceListItemViewModel::TooltipButtonTextKey)
        .Property("TooltipButtonId", &MergeObjectSourceListItemViewModel::TooltipButtonId);
}

// Copies the texts, then lets the source decide the tooltip type, the label and which icon path is
// filled. One SourceIs flag is raised per call and none is lowered, so an instance is meant to be
// filled for a single source.
void MergeObjectSourceListItemViewModel::Set(const Data& data) {
    TooltipTitle.Set(data.TooltipTitle);
    TooltipDescription.Set(data.TooltipDescription);
    TooltipTypeData.Set(data.TooltipTypeData);
    TooltipButtonTextKey.Set(data.ButtonText);
    TooltipButtonId.Set(data.ButtonId);
    switch (data.Source) {
    case ObtainableSource::Animal:
        MergeObjectSourceType.Set(TooltipType::MergeObjectSourceAnimal);
        Label.Set("LOC_MERGEOBJECTSOURCE_ANIMAL_LABEL");
        IsAddressableIcon.Set(true);
        SourceIsAnimal.Set(true);
        AddressableIconPath.Set(data.IconPath);
        break;
    case ObtainableSource::Plantable:
        MergeObjectSourceType.Set(TooltipType::MergeObjectSourcePlantable);
        Label.Set("LOC_MERGEOBJECTSOURCE_PLANTABLE_LABEL");
        // Plantables are the one source whose icon goes into ResourceIconPath; the rest use
        // AddressableIconPath. This flag tells the two apart and has to change together with the
        // path that is filled.
        IsAddressableIcon.Set(false);
        SourceIsPlantable.Set(true);
        ResourceIconPath.Set(data.IconPath);
        break;
    case ObtainableSource::Spawner:
        MergeObjectSourceType.Set(TooltipType::MergeObjectSourceSpawner);
        Label.Set("LOC_MERGEOBJECTSOURCE_SPAWNER_LABEL");
        IsAddressableIcon.Set(true);
        SourceIsSpawner.Set(true);
        AddressableIconPath.Set(data.IconPath);
        break;
    // Takes Chest, the default of Data::Source, and also any source added later without a case of
    // its own, which would then be shown as a chest.
    default:
        MergeObjectSourceType.Set(TooltipType::MergeObjectSourceGacha);
        Label.Set("LOC_MERGEOBJECTSOURCE_CHEST_LABEL");
        IsAddressableIcon.Set(true);
        SourceIsGacha.Set(true);
        AddressableIconPath.Set(data.IconPath);
        break;
    }
    // The row keeps the action in a member and announces it together with the button's id, the
    // same id that the tooltip gets through TooltipButtonId. The id is what links the button to
    // its action, so both must come from the same data.
    _action = data.NestedTooltipButtonCallback;
    MessageBroker::Default().Publish(
        TooltipButtonActionMap{.TooltipButtonAction = _action, .TooltipButtonId = data.ButtonId});
    ReadyToShow.Set(true);
}

void SpawnRewardItemViewModel::Describe(Fields<SpawnRewardItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("TooltipTitle", &SpawnRewardItemViewModel::TooltipTitle)
        .Property("TooltipDescription", &SpawnRewardItemViewModel::TooltipDescription)
        .Property("SpawnerTooltipType", &SpawnRewardItemViewModel::SpawnerTooltipType)
        .Property("SpawnerTooltipTypeData", &SpawnRewardItemViewModel::SpawnerTooltipTypeData)
        .Property("SpawnerTooltipButtonTextKey", &SpawnRewardItemViewModel::SpawnerTooltipButtonTextKey)
        .Property("SpawnerTooltipButtonId", &SpawnRewardItemViewModel::SpawnerTooltipButtonId)
        .Property("IconPath", &SpawnRewardItemViewModel::IconPath)
        .Property("ReadyToShow", &SpawnRewardItemViewModel::ReadyToShow);
}

// Works like the source row but without a choice of kind: the tooltip type is fixed, and there is
// a single icon path. The button's action is published under its id before the row is marked
// ready.
void SpawnRewardItemViewModel::Set(const Data& data) {
    TooltipTitle.Set(data.TooltipTitle);
    TooltipDescription.Set(data.TooltipDescription);
    SpawnerTooltipTypeData.Set(data.SpawnerTooltipTypeData);
    IconPath.Set(data.IconPath);
    SpawnerTooltipType.Set(TooltipType::SpawnerRewardItem);
    SpawnerTooltipButtonTextKey.Set(data.ButtonText);
    SpawnerTooltipButtonId.Set(data.ButtonId);
    _action = data.NestedTooltipButtonCallback;
    MessageBroker::Default().Publish(
        TooltipButtonActionMap{.TooltipButtonAction = _action, .TooltipButtonId = data.ButtonId});
    ReadyToShow.Set(true);
}

void MergeObjectCardViewModel::Describe(Fields<MergeObjectCardViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("CardIcon", &MergeObjectCardViewModel::CardIcon)
        .Property("AcquiredAmount", &MergeObjectCardViewModel::AcquiredAmount)
        .Property("CurrentAmount", &MergeObjectCardViewModel::CurrentAmount)
        .Property("RarityIndex", &MergeObjectCardViewModel::RarityIndex);
}

void MergeObjectCardViewModel::Register(ServiceContainer& services) {
    _merge = &services.Require<IMergeLookup>();
}

// Takes a snapshot: the balance is read once here and nothing is subscribed, so a later change of
// the balance shows only after another call.
void MergeObjectCardViewModel::Set(const MergeObjectCardViewModelData& data) {
    CurrentAmount.Set(std::to_string(_merge->GetMergeObjectBalance(data.Id)));
    // The amount is a double, and std::to_string would print 3 as "3.000000", hence the separate
    // formatting. The plus sign is always added, so the amount is expected to be a gain.
    AcquiredAmount.Set("+" + ShortestText(data.AcquiredAmount));
    // Either lookup may come back empty. The icon or the rarity then keeps its earlier value, and
    // the two amounts are shown all the same.
    if (const auto definition = _merge->GetMergeObjectDefinition(data.Id)) CardIcon.Set(definition->Icon);
    if (const auto rarity = _merge->GetMergeObjectRarity(data.Id)) RarityIndex.Set(rarity->Index);
}

} // namespace vallowyn
