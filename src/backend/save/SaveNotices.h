#pragma once

#include <exception>
#include <optional>
#include <string>

#include "base/async/Scope.h"
#include "sdk/SaveStore.h"

namespace vallowyn {

class IDialog;

// What the player must know of their save, told in the game's own dialog. Without a dialog, as in a tool, the log
// has it alone.
void TellSavingPaused(IDialog* dialog, bool isDiskFull);
void TellSavingResumed(IDialog* dialog);

// For a failure to read a section of the account's save: when a copy of the save reads otherwise, offers the player
// the newest such copy and tells how old it is. Taking it sets the save aside and loads the game anew on the copy;
// declining closes the game. False, and nothing shown, for any other failure or when no copy does.
bool OfferCopyOfUnreadableSave(const std::exception_ptr& failure, ISaveStore* store, const std::string& userId,
                               IDialog& dialog);

// Tells the player when the store of their save has mended it on its own, and how old the copy is that it put back.
// A repair while the game plays has replaced what the game holds, so the game loads it anew once the player has read
// it; one from before the start is told once the game's texts are there.
class SaveRepairWatch final : public Scope {
public:
    SaveRepairWatch(ISaveStore* store, IDialog& dialog);

private:
    void Look();
    void Tell(const ISaveStore::Repair& repair, bool reloads);

    ISaveStore* _store;
    IDialog& _dialog;
    std::optional<ISaveStore::Repair> _beforeStart;
};

} // namespace vallowyn
