/*
 * Drives the bubble of a plantable that yields merge objects. UpdateYieldIcon adds up the objects
 * by id, picks one to show and sets the icon, rarity and run count from it. BubbleClicked works
 * out the sound from the same kind of totals, takes the payout, reports it through OnYield and
 * tags, and then refreshes the icon. Both read the plantable and generator services afresh, so the
 * view keeps little state: the last icon set and whether a warning was logged.
 */
#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeLookup.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "island_view/plantables/YieldableBubbleViewModel.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {
namespace {

constexpr Logger MergeYieldableBubbleViewModelLog("MergeYieldableBubbleViewModel");

} // namespace

void MergeYieldableBubbleViewModel::Describe(Fields<MergeYieldableBubbleViewModel>& fields) {
    fields.Base<YieldableBubbleViewModel>();
}

bool MergeYieldableBubbleViewModel::IsInteractable() {
    const auto& plantable = CurrentData().Plantable;
    if (!plantable) return false;
    // Counts rewards of whatever type, so currency alone makes the bubble clickable even when
    // TotalsByObject comes back empty.
    return !_plantables->GetPayout(Guid(), false, false).empty() || !plantable->Inventory.empty();
}

OrderedMap<std::string, double> MergeYieldableBubbleViewModel::TotalsByObject(bool showPotentialRewards) {
    OrderedMap<std::string, double> totals;
    if (!CurrentData().Plantable) return totals;
    const auto add = [&totals](const std::vector<Reward>& rewards) {
        for (const Reward& reward : rewards) {
            // The payout and the inventory share one total per id: 2 of an object in the payout
            // and 3 in the inventory give 5.
            if (IsMergeObject(reward.Type)) totals[reward.Id] += reward.Quantity;
        }
    };
    add(_plantables->GetPayout(Guid(), false, showPotentialRewards));
    add(_plantables->GetRewardFromInventory(Guid(), false));
    return totals;
}

// One flag serves all the messages, so the first problem logged silences the others for this
// bubble. CompletedRuns reads the flag too.
void MergeYieldableBubbleViewModel::WarnOnce(const std::string& message) {
    if (_hasWarned) return;
    _hasWarned = true;
    MergeYieldableBubbleViewModelLog.Warn(message);
}

// A plantable has one generator; with several, the first one's runs are shown once the mistake has been reported.
int MergeYieldableBubbleViewModel::CompletedRuns() {
    const auto& plantable = CurrentData().Plantable;
    if (!plantable) return 0;
    const std::vector<std::string>& guids = plantable->GeneratorGuids;
    if (guids.empty()) {
        WarnOnce(fmt::format("Plantable {} has a 0 generators. This indicates a data error (plantables should have "
                             "one generator).",
                             plantable->NodeId));
        return 0;
    }
    // With two generators, the call that logs the warning returns 0; the next one finds the flag
    // set, passes this branch and reads the first generator.
    if (guids.size() > 1 && !_hasWarned) {
        WarnOnce(fmt::format("Plantable {} has multiple generators ({}). This indicates a data error (plantables "
                             "should have one generator).",
                             plantable->NodeId, fmt::join(guids, ", ")));
        return 0;
    }
    const auto generator = _generators->GetGeneratorByGUID(guids.front());
    // Response is read only after this test; a failed lookup counts as 0 runs.
    if (generator.HasError()) {
        WarnOnce(fmt::format("Couldn't get generator for {}: {}", plantable->NodeId, guids.front()));
        return 0;
    }
    return generator.Response->CompletedRuns.Value();
}

void MergeYieldableBubbleViewModel::UpdateYieldIcon() {
    const int runs = CompletedRuns();
    const auto totals = TotalsByObject(true);

    std::vector<std::string> ids;
    for (const auto& [id, quantity] : totals) ids.push_back(id);
    const MergeObjectDefinitions sorted = _merge->SortByRarity(ids, true);
    if (sorted.empty()) {
        WarnOnce(fmt::format("Plantable {} has a generator that has no objects. This is a bug.", NodeId()));
        // Leaves before any property is set, so the bubble keeps its earlier icon, count and
        // flags.
        return;
    }

    // The first entry after sorting stands for the whole yield; the others show up only through
    // HasUnique.
    MergeObjectDefinitionPtr shown = sorted.front();
    if (_plantables->CanPerformAutoMerge(Guid())) {
        // The lookup relies on the sort returning only ids it was given, since at() throws on an
        // unknown key. The cast drops fractions, so 4.7 counts as 4. A null merge result keeps the
        // unmerged object.
        const int quantity = static_cast<int>(totals.at(shown->Id));
        if (MergeObjectDefinitionPtr merged = _merge->GetPossibleMergeObjectByQuantity(shown->Id, quantity))
            shown = merged;
    }

    // An unchanged icon is neither logged nor set again, as this method also runs after clicks.
    if (shown->Icon != _lastIcon) {
        _lastIcon = shown->Icon;
        MergeYieldableBubbleViewModelLog.Info("Setting icon for {} to {}.", NodeId(), shown->Icon);
        MergeItemIcon.Set(shown->Icon);
    }

    const auto rarity = _merge->GetMergeObjectRarity(shown->Id);
    // The rarity is that of the object shown, after a merge if there was one, and 0 when none is
    // found.
    RewardRarityIndex.Set(rarity ? rarity->Index : 0);
    StackedQuantity.Set(std::to_string(runs));
    HasUnique.Set(sorted.size() > 1);
    IsYieldable.Set(IsInteractable());
}

void MergeYieldableBubbleViewModel::BubbleClicked() {
    const auto& plantable = CurrentData().Plantable;
    if (!plantable) return;
    const bool autoMerge = _plantables->CanPerformAutoMerge(Guid());
    // Leaves out potential rewards, unlike the icon's totals, because a click can collect only
    // what is there now.
    const auto totals = TotalsByObject(false);

    // Currency that waits beside the objects is collected too, though it has no object to sound like.
    if (totals.empty() && !IsInteractable()) {
        MergeYieldableBubbleViewModelLog.Info("{} was clicked, but no payouts are available. Ignoring.",
                                              plantable->NodeId);
        UpdateYieldIcon();
        return;
    }

    // Worked out before YieldPayout, which takes the rewards these totals were read from. It stays
    // null when only currency waits.
    MergeObjectDefinitionPtr soundObject;
    if (!totals.empty()) {
        auto largest = totals.begin();
        for (auto entry = totals.begin(); entry != totals.end(); ++entry) {
            // The strict comparison keeps the earlier entry on a tie: with totals of 3, 5 and 5,
            // the second one wins.
            if (entry->second > largest->second) largest = entry;
        }
        soundObject = _merge->GetPossibleMergeObjectByQuantity(largest->first, static_cast<int>(largest->second));
    }
    if (soundObject && _audio) _audio->PlayAudioEventByName(soundObject->AudioClip);

    const auto payout = _plantables->YieldPayout(Guid(), autoMerge);
    if (payout.HasError()) {
        MergeYieldableBubbleViewModelLog.Warn(
            "{} had an error ({}) in calculating the payout. No payout will be awarded.", plantable->NodeId,
            payout.ErrorCode);
        // On an error OnYield is not called and no tags are published.
        return;
    }

    if (CurrentData().OnYield) CurrentData().OnYield(payout.Response.PayoutSurge);
    for (const Reward& reward : payout.Response.Payouts) {
        MergeYieldableBubbleViewModelLog.Info("{} was clicked. Awarded {} {}.", plantable->NodeId,
                                              reward.QuantityText(), reward.Id);
    }
    // The refresh at the end replaces this with the generator's count, but if it finds no objects
    // to show it returns early and the 0 stays.
    StackedQuantity.Set("0");

    MessageBroker& broker = MessageBroker::Default();
    // A single tag goes out, for the object that gave the sound, however many kinds were
    // collected. The harvest tag below also covers a yield of currency alone.
    if (soundObject) broker.Publish(TagsReported(TagEvent::MergeItemCollected, {soundObject->Id}));
    broker.Publish(TagsReported(TagEvent::HarvestedPlantable, {plantable->DefinitionId}));
    UpdateYieldIcon();
}

} // namespace vallowyn
