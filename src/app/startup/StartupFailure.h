#pragma once

#include <exception>
#include <string>

namespace vallowyn {

class IDialog;
class Run;

// What the player is told when a start-up or a change of context cannot go on. Every such dialog ends the game.
struct FailureDialogText {
    std::string Title;
    std::string Content;
    bool AsksForReport = false; // whether the debug console's report sheet is worth offering too
};

// By the exact type of the failure: maintenance, a refused version, or anything else.
FailureDialogText StartupFailureText(const std::exception_ptr& error);

// Tells the player, from whatever stage the start-up reached, and quits once the dialog is closed. With no backend yet,
// the texts come from a localization service that knows only its built-in ones.
void ShowStartupFailure(const std::exception_ptr& error, Run& run, IDialog& dialog);

// The message of a failure, for the log.
std::string FailureLogText(const std::exception_ptr& error);

} // namespace vallowyn
