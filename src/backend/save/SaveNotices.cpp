/*
 * Tells the player what has happened to their save, and reloads or closes the game where that
 * follows. The notices of pausing and resuming are shown when called for, SaveRepairWatch asks the
 * store every second for a repair, and OfferCopyOfUnreadableSave puts a choice to the player.
 * Titles and plain texts go to the dialog as keys, while texts with a copy's age are looked up
 * first.
 */
#include "backend/save/SaveNotices.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/ui/IDialog.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr Logger SaveNoticesLog("SaveNotices");

constexpr double LookSeconds = 1;

void Tell(IDialog* dialog, const char* title, const std::string& content, std::function<void(DialogButtons)> then) {
    SaveNoticesLog.Info("Told the player: {} {}", title, content);
    if (dialog) dialog->Show(title, content, DialogButtons::Ok, std::move(then), /*canBeClosed=*/true);
}

// A text that names how long ago a copy of the save was made.
std::string WithCopyAge(std::string_view key, std::int64_t copyMadeAt) {
    // Milliseconds to whole seconds, at least 1: a copy made 400 ms ago, or one dated ahead of the
    // clock, would otherwise give an age of zero or less.
    const std::int64_t age = (TimeHelper::CurrentUTCTimeInMilliseconds() - copyMadeAt) / 1000;
    return Resolve<ILocalizationService>()->Get(
        key, TimeHelper::GetTimeRemainingStringHoursToDays(std::max<std::int64_t>(age, 1)));
}

// The section of the save that could not be read, or nothing for any other failure.
std::string UnreadableSection(const std::exception_ptr& failure) {
    try {
        // Rethrowing is how the type of a held exception is found out. Any other type ends in the
        // empty text, by which OfferCopyOfUnreadableSave knows to show nothing.
        if (failure) std::rethrow_exception(failure);
    } catch (const UnreadableSaveException& unreadable) {
        return unreadable.Section;
    } catch (...) {
    }
    return {};
}

} // namespace

void TellSavingPaused(IDialog* dialog, bool isDiskFull) {
    Tell(dialog, "LOC_SAVE_PAUSED_BANNER", isDiskFull ? "LOC_SAVE_PAUSED_COPY" : "LOC_SAVE_READONLY_COPY", {});
}

void TellSavingResumed(IDialog* dialog) {
    Tell(dialog, "LOC_SAVE_RESUMED_BANNER", "LOC_SAVE_RESUMED_COPY", {});
}

SaveRepairWatch::SaveRepairWatch(ISaveStore* store, IDialog& dialog) : _store(store), _dialog(dialog) {
    // Without a store no timer starts, which is why Look can use _store unchecked.
    if (!_store) return;
    _beforeStart = _store->TakeRepair();
    Every(*this, LookSeconds, [this] { Look(); });
}

void SaveRepairWatch::Look() {
    const auto* texts = Resolve<ILocalizationService>();
    // WithCopyAge needs these texts. Until they are there, Look takes nothing from the store, and
    // _beforeStart waits.
    if (!texts) return;
    if (_beforeStart) Tell(*std::exchange(_beforeStart, std::nullopt), /*reloads=*/false);
    if (const auto repair = _store->TakeRepair()) Tell(*repair, /*reloads=*/!repair->ForSignIn);
}

// A store that had no whole copy to put back has started empty: the next sign-in finds the player missing, and says
// so in the game's words.
void SaveRepairWatch::Tell(const ISaveStore::Repair& repair, bool reloads) {
    SaveNoticesLog.Info("The store of the save set the damaged files aside in {}.", repair.SetAside);
    const auto reload = [reloads](DialogButtons) {
        if (reloads) ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    };
    // With no copy to tell of there is no dialog to wait for, so a reload starts at once.
    if (repair.CopyMadeAt <= 0) return reload(DialogButtons::None);

    // Qualified, because the member Tell hides the free function.
    vallowyn::Tell(&_dialog, "LOC_SAVE_RESTORED_BANNER", WithCopyAge("LOC_SAVE_RESTORED_COPY", repair.CopyMadeAt),
                   reload);
}

bool OfferCopyOfUnreadableSave(const std::exception_ptr& failure, ISaveStore* store, const std::string& userId,
                               IDialog& dialog) {
    const std::string section = UnreadableSection(failure);
    if (!store || userId.empty() || section.empty()) return false;
    const std::optional<std::int64_t> madeAt = store->CopyReadingOtherwise(userId, section);
    if (!madeAt) return false;
    const std::string content = WithCopyAge("LOC_ERROR_UNREADABLESAVE_OFFER", *madeAt);
    SaveNoticesLog.Info("Told the player: {} {}", "LOC_ERROR_UNREADABLESAVE_BANNER", content);
    // The answer can come after this function has returned, so madeAt is captured by value, and
    // the store must outlive the dialog.
    dialog.Show(
        "LOC_ERROR_UNREADABLESAVE_BANNER", content, DialogButtons::Continue | DialogButtons::CloseGame,
        [store, madeAt = *madeAt](DialogButtons pressed) {
            // The copy is put back only on Continue. If that fails, the game disconnects just as
            // when the player declines.
            const bool takesCopy = pressed == DialogButtons::Continue && store->PutBackCopyMadeAt(madeAt);
            if (takesCopy) SaveNoticesLog.Info("The player plays on from the copy of the save made at {}.", madeAt);
            ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/takesCopy);
        },
        /*canBeClosed=*/true);
    return true;
}

} // namespace vallowyn
