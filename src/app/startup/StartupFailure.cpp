/*
 * Turns a captured exception into a log line, a pair of dialog texts and a way out of the game.
 * ShowStartupFailure leads: it passes over a player's migration, logs the rest, sees to it that
 * texts can be looked up, and then takes one of three endings: the offer of a new game for a lost
 * save, whatever OfferCopyOfUnreadableSave puts up, or a plain dialog that disconnects. The
 * helpers learn the kind of failure by rethrowing it inside a try block of their own, so one
 * exception_ptr can be examined several times over.
 */
#include "app/startup/StartupFailure.h"

#include <typeinfo>

#include "app/Run.h"
#include "app/startup/StartupCommands.h"
#include "backend/save/SaveNotices.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IDebugConsole.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IMaintenanceService.h"
#include "contracts/backend/IMetricsAPI.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/ui/IDialog.h"
#include "core/logging/Logger.h"
#include "core/lookup/LocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger StartupFailureLog("StartUp");

// Leaves a service that is registered already in place. The fallback is held by the run rather
// than by this function, so it outlasts the call and a second failure in the same run finds it
// made.
void ProvideBuiltInTexts(Run& run) {
    ServiceContainer& container = ServiceContainer::Application();
    if (container.Resolve<ILocalizationService>()) return;
    if (!run.FallbackTexts) {
        run.FallbackTexts =
            std::make_unique<LocalizationService>(ServiceLocator::Get<TelemetryAPI>(), run.Outside.Settings);
    }
    container.Register<ILocalizationService>(*run.FallbackTexts);
}

} // namespace

// A null pointer and a thrown object that is not a std::exception both end at the last line, so
// the log gets some text in either case.
std::string FailureLogText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
    }
    return "an unknown failure";
}

FailureDialogText StartupFailureText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        // Compares the dynamic type exactly, so a class derived from MaintenanceException would
        // fall through to the no-connection texts. The exact match is also what entitles the
        // static_cast below to read the Maintenance member.
        if (typeid(failure) == typeid(MaintenanceException)) {
            const auto& maintenance = static_cast<const MaintenanceException&>(failure).Maintenance;
            return {maintenance.GetTitle(), maintenance.GetDescription()};
        }
        if (typeid(failure) == typeid(ClientVersionException)) {
            return {"LOC_ERROR_CLIENTVERSION_BANNER", "LOC_ERROR_CLIENTVERSION_COPY"};
        }
        if (typeid(failure) == typeid(UnreadableSaveException)) {
            return {"LOC_ERROR_UNREADABLESAVE_BANNER", "LOC_ERROR_UNREADABLESAVE_COPY", /*AsksForReport=*/true};
        }
        if (typeid(failure) == typeid(LostSaveException))
            return {"LOC_ERROR_LOSTSAVE_BANNER", "LOC_ERROR_LOSTSAVE_COPY"};
    } catch (...) {
    }
    return {"LOC_ERROR_NOCONNECTION_BANNER", "LOC_ERROR_NOCONNECTION_COPY", /*AsksForReport=*/true};
}

namespace {

bool IsLostSave(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const LostSaveException&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Only the player may decide to begin again where a save was: the profile then forgets the account it played, and
// the next start makes a new one. Whatever is left of the old store stays in the profile.
void OfferNewGame(const FailureDialogText& text, Run& run, IDialog& dialog) {
    IStoredSettings& settings = run.Outside.Settings;
    dialog.Show(
        text.Title, text.Content, DialogButtons::Continue | DialogButtons::CloseGame,
        [&settings](DialogButtons pressed) {
            const bool beginsAgain = pressed == DialogButtons::Continue;
            if (beginsAgain) {
                StartupFailureLog.Info("The player begins a new game in place of the lost save.");
                // The deletion has to be saved before the disconnect below. A restart that still
                // found this key would have BackendManager's sign-in treat the missing account as
                // a lost save again.
                settings.DeleteKey(PlayedAccountKey);
                settings.Save();
            }
            ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/beginsAgain);
        },
        /*canBeClosed=*/true);
}

} // namespace

void ShowStartupFailure(const std::exception_ptr& error, Run& run, IDialog& dialog) {
    try {
        // A migration ends here without log, metric or dialog. A null error rethrows nothing and
        // goes on as an unknown failure.
        if (error) std::rethrow_exception(error);
    } catch (const MigratePlayerException&) {
        return;
    } catch (...) {
    }
    StartupFailureLog.Error("Error in commands: " + FailureLogText(error));
    // Nobody is signed in to count a lost save as the game's being unavailable.
    const bool isLostSave = IsLostSave(error);
    if (auto* metrics = ServiceLocator::Get<IMetricsAPI>(); metrics && !isLostSave)
        metrics->IncrementGameUnavailableMetric();
    MessageBroker::Default().Publish(UpdateLoadingTextEvent{"Game Unavailable!"});
    ProvideBuiltInTexts(run);

    const FailureDialogText text = StartupFailureText(error);
    if (isLostSave) return OfferNewGame(text, run, dialog);
    const std::string played = run.Outside.Settings.GetString(PlayedAccountKey).value_or("");
    // True ends the function, so the plain dialog below is not put up as well. With no account
    // stored, the id passed on is an empty string.
    if (OfferCopyOfUnreadableSave(error, run.Outside.SaveStore, played, dialog)) return;
    dialog.Show(
        text.Title, text.Content, DialogButtons::Ok,
        [](DialogButtons) { ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/false); }, /*canBeClosed=*/true);
    // An unreadable save and the no-connection fallback set AsksForReport; maintenance and a
    // refused version leave it false, and no sheet appears.
    if (auto* console = ServiceLocator::Get<IDebugConsole>(); console && text.AsksForReport) {
        console->ShowReportSheet("");
    }
}

} // namespace vallowyn
