/*
 * Three slots hold ads loaded ahead of time, and taking one empties its slot until a new preload
 * fills it. Opening must come first, as preloads before it are ignored. Filling runs detached, so
 * a take may find the slot still empty, and its caller must expect null.
 */
#include "economy/ads/AdSlots.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/logging/Logger.h"

namespace vallowyn {

namespace {

constexpr Logger AdSlotsLog("AdWatchService");

} // namespace

Task<> AdSlots::Open() {
    const std::vector<AdAdapterStatus> adapters = co_await _platform.Initialize();
    if (adapters.empty()) {
        AdSlotsLog.Warn("The ads platform failed to initialize.");
    } else {
        AdSlotsLog.Debug("The ads platform is initialized: {}", adapters.front().Description);
    }

    _isOpen = true;
    for (const AdWatchType type : {AdWatchType::Stackable, AdWatchType::AdHoc, AdWatchType::Default}) PreloadAd(type);
}

std::shared_ptr<IRewardedAd> AdSlots::Take(AdWatchType type) {
    const auto ad = std::exchange(SlotOf(type).Ad, nullptr);
    // The slot is already empty here, so an ad that can no longer be shown is dropped rather than
    // offered again.
    return ad && ad->CanShow() ? ad : nullptr;
}

void AdSlots::PreloadAd(AdWatchType type) {
    if (_isOpen) Fill(&SlotOf(type)).Detach();
}

AdSlots::Slot& AdSlots::SlotOf(AdWatchType type) {
    switch (type) {
    case AdWatchType::AdHoc: return _adHoc;
    case AdWatchType::Stackable: return _stackable;
    case AdWatchType::Default:
    case AdWatchType::SkipGeneratorTime:
    case AdWatchType::ClonedMergeObject:
    case AdWatchType::FreeRewardBox: return _default;
    }
    throw std::out_of_range("adWatchType");
}

Task<> AdSlots::Fill(Slot* slot) {
    // The test unit is tried only after the first fails; if both fail, the slot keeps what it
    // held.
    for (const char* unitId : {slot->UnitId, slot->TestUnitId}) {
        const AdLoadResult loaded = co_await _platform.Load(unitId);
        if (loaded.Ad && loaded.Error.empty()) {
            slot->Ad = loaded.Ad;
            co_return;
        }
        AdSlotsLog.Warn("Failed to load {} ad, falling back to test ad. {}", slot->Name, loaded.Error);
    }
}

} // namespace vallowyn
