/*
 * Drives the loading screen between two game contexts. OnFirstRun reads the target, starts the
 * tips and runs the chain of commands from BuildChain, whose progress goes to the bar and texts.
 * If the chain succeeds, OnLoaded picks the scene and starts the transition; a missing target, a
 * failed command and a missing scene all end in OnFailed, which explains the failure and leads to
 * a disconnect.
 */
#include "app/contexts/ContextChangeViewModel.h"

#include <cmath>
#include <typeinfo>

#include "app/Application.h"
#include "app/contexts/ContextChangeCommands.h"
#include "app/startup/StartupFailure.h"
#include "backend/contexts/ChangeGameContextCommand.h"
#include "backend/save/PersistUserDataCommand.h"
#include "backend/save/SaveNotices.h"
#include "base/async/Coroutine.h"
#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Format.h"
#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/IDebugConsole.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IMaintenanceService.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/ISceneFlow.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/commands/CombinedCommand.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "core/staticdata/GameContextDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "engine/Engine.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/audio/AudioInitializeCommand.h"
#include "ui/content/DownloadCommands.h"

namespace vallowyn {
namespace {

constexpr Logger ContextChangeViewModelLog("ContextChange");

TransitionOptions ArrivalOptions() {
    return {.SkipTransitionEvent = false,
            .SplashScreenAddress = {},
            .SwipeEvent = {.IsVisible = true,
                           .SortingLayerOverride = ShowSwipeEvent::SceneTransitionLayer,
                           .Transition = SwipeTransition::SwipeInAndStay,
                           .ShowLoadingSpinner = true},
            .FadeDuration = 0};
}

} // namespace

void ContextChangeViewModel::Describe(Fields<ContextChangeViewModel>& fields) {
    // Binds the template's fields by name. Each use checks its pointer first, so a template
    // without one of these parts loses that display and the loading still goes on.
    fields.Field("loadingBar", &ContextChangeViewModel::_loadingBar)
        .Field("loadingBarFill", &ContextChangeViewModel::_loadingBarFill)
        .Field("loadingSpinner", &ContextChangeViewModel::_loadingSpinner)
        .Field("progressTextMain", &ContextChangeViewModel::_progressTextMain)
        .Field("progressTextSub", &ContextChangeViewModel::_progressTextSub)
        .Field("tips", &ContextChangeViewModel::_tips);
}

const std::vector<std::string>& ContextChangeViewModel::DefaultExtraAddressableLabels() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    // BuildChain turns each label into one download, in this order.
    static const std::vector<std::string> labels{"PlayerThemesAndAvatars", "SharedAssets"};
    return labels;
}

std::string ContextChangeViewModel::MainProgressText(float share) {
    // The share runs from 0 to 1, so 0.5 is shown as 50%.
    return Format("{0:00}%", double(share) * 100);
}

std::string ContextChangeViewModel::DownloadProgressText(float share) {
    // A share worked out as 0 of 0 is not a number, and is shown as zero percent.
    return Format("Downloading {0:00}%", std::isnan(share) ? 0.0 : double(share) * 100);
}

// By the exact type of the failure: a slow connection is a time-out itself, and not anything made from one.
FailureDialogText ContextChangeViewModel::FailureText(const std::exception_ptr& error) {
    try {
        // A null pointer throws nothing, so control leaves the try block and reaches the general
        // connection text at the end. Failures that are not standard exceptions get there through
        // the second handler.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        // Applied to a reference, typeid gives the type that was actually thrown. That exact match
        // is also what makes the static_cast below valid.
        const std::type_info& type = typeid(failure);
        if (type == typeid(MaintenanceException)) {
            const auto& maintenance = static_cast<const MaintenanceException&>(failure).Maintenance;
            return {maintenance.GetTitle(), maintenance.GetDescription()};
        }
        if (type == typeid(ClientVersionException)) {
            return {"Client Version Outdated",
                    "Your client is out of date. Please go to the Store and upgrade to the latest version."};
        }
        // A save that cannot be read is no matter of the connection, and playing on would overwrite it.
        if (type == typeid(UnreadableSaveException)) {
            return {"LOC_ERROR_UNREADABLESAVE_BANNER", "LOC_ERROR_UNREADABLESAVE_COPY", /*AsksForReport=*/true};
        }
        if (type == typeid(OperationCancelled)) {
            return {"Slow Connection",
                    "Your connection quality is too low to log in, please find a more reliable connection and try "
                    "again.",
                    /*AsksForReport=*/true};
        }
    } catch (...) {
    }
    return {"No Connection", "Looks like we're stuck. Please check your connection and restart the game.",
            /*AsksForReport=*/true};
}

// A target that the login did not list is a failure like any other, and not a screen that waits for ever.
void ContextChangeViewModel::OnFirstRun() {
    if (_loadingBar) _loadingBar->SetActive(false);
    if (_loadingSpinner) _loadingSpinner->SetActive(false);

    // Looked up now because the error callback captures only this pointer. OnFailed is called
    // there without the view model, so it can use nothing of the screen.
    auto* dialog = Resolve<IDialog>();
    std::shared_ptr<GameContextDefinition> target;
    try {
        target = ServiceLocator::Require<IGameContextManager>().GetTargetContext().Definition();
    } catch (...) {
        return OnFailed(std::current_exception(), dialog);
    }
    // ShowNextTip picks from the list and needs at least one entry, so without tips neither the
    // first text nor the timer is started.
    if (!target->LoadingTips.empty()) {
        ShowNextTip(target->LoadingTips);
        // The timer owns a copy of the tips and does not depend on the definition staying alive or
        // unchanged.
        Every(*this, TipSeconds, [this, tips = target->LoadingTips] { ShowNextTip(tips); });
    }

    const auto chain = CombinedCommand::Of(BuildChain());
    // The callbacks are attached before Execute because a step can finish at once, as the licence
    // step does for a player who has accepted already.
    chain->ProgressCallback(Guard([this](float share) { ShowMainProgress(share); }));
    chain->IfOk(Guard([this] { OnLoaded(); })).IfError(Guard([dialog](std::exception_ptr error) {
        OnFailed(error, dialog);
    }));
    chain->Execute();
}

// The save of the context being left waits for an upload under way, and sends nothing while saving is stopped.
std::vector<std::shared_ptr<CommandBase>> ContextChangeViewModel::BuildChain() {
    // Makes nine commands, or ten when there is a save to write first. An application with a
    // current run must exist, and the commands borrow parts of that run.
    Run& run = *Application::Current()->CurrentRun();
    // The same listeners serve every download step, so the lower text starts again with each
    // download while the main bar follows the whole chain.
    const DownloadListeners downloads{.Progress = Guard([this](float share) { ShowDownloadProgress(share); }),
                                      .IfDownloading = Guard([this](bool on) { ShowDownloading(on); })};

    std::vector<std::shared_ptr<CommandBase>> chain;
    // Before the player data has been loaded there is nothing to write, and the step is left out.
    // Otherwise it must precede the change of context, while the cache still belongs to the old
    // one.
    if (run.Cache->IsPlayerDataLoaded())
        chain.push_back(std::make_shared<PersistUserDataCommand>(*run.Cache, *run.Api));
    chain.push_back(std::make_shared<ChangeGameContextCommand>(run.Outside.Settings));
    chain.push_back(std::make_shared<ShowLicenseAgreementCommand>());
    chain.push_back(std::make_shared<AudioInitializeCommand>());
    // Stands before the downloads so that the player can still quit. With false the dialog offers
    // Continue and CloseGame, and no way back to the previous context.
    chain.push_back(std::make_shared<CheckWifiConnectionBeforeDownloadCommand>(false, run.Outside.Device));
    chain.push_back(std::make_shared<CheckPerformanceModeCommand>(run.Outside.Device));
    chain.push_back(std::make_shared<DownloadAllAddressablesByPlayerLevel>(DefaultLoadingContext, downloads));
    for (const std::string& label : DefaultExtraAddressableLabels()) {
        chain.push_back(std::make_shared<DownloadAddressablesCommand>(label, downloads));
    }
    chain.push_back(std::make_shared<CheckForContentUpdateCommand>());
    return chain;
}

void ContextChangeViewModel::ShowMainProgress(float share) {
    // A share equal to the threshold still keeps the bar hidden; it appears only above it.
    if (_loadingBar) _loadingBar->SetActive(share > BarThreshold);
    if (_loadingBarFill) _loadingBarFill->SetFillAmount(share);
    if (_progressTextMain) _progressTextMain->SetText(MainProgressText(share));
}

void ContextChangeViewModel::ShowDownloadProgress(float share) {
    if (_progressTextSub) _progressTextSub->SetText(DownloadProgressText(share));
}

void ContextChangeViewModel::ShowDownloading(bool isDownloading) {
    if (_loadingSpinner) _loadingSpinner->SetActive(isDownloading);
    // Written at the start and at the end of a download. At the end it replaces the last
    // percentage, which would otherwise stay on the screen.
    if (_progressTextSub) _progressTextSub->SetText("Loading...");
}

// A tip is data of the context, shown as it stands.
void ContextChangeViewModel::ShowNextTip(const std::vector<std::string>& tips) {
    if (_tips) _tips->SetText(_random.Pick(tips));
}

void ContextChangeViewModel::OnLoaded() {
    if (_loadingBar) _loadingBar->SetActive(false);

    // The chain has changed the context by now, so this asks for the current one where OnFirstRun
    // asked for the target.
    const auto definition = ServiceLocator::Require<IGameContextManager>().GetCurrentContext().Definition();
    GameScene scene = definition->Scene;
    const auto* narrative = ServiceLocator::Get<INarrativeService>();
    // The tutorial scene is used only if all four conditions hold: the default context, a
    // narrative service, its system enabled, and a tutorial scene that is set. Otherwise the
    // context's own scene stands.
    if (definition->IsDefaultContext && narrative && narrative->GetNarrativeSystemEnabled() &&
        definition->TutorialScene != GameScene::None) {
        scene = definition->TutorialScene;
    }
    // Checked before the transition begins, while this screen can still report it. The error is a
    // plain runtime_error, so the player sees the general text and the log names the scene.
    if (!GetEngine().GetTemplates().Find("Scenes/" + EnumName(scene))) {
        return OnFailed(std::make_exception_ptr(std::runtime_error("The game has no scene " + EnumName(scene))),
                        Resolve<IDialog>());
    }

    // The id is copied so that the callback needs neither the definition nor this view model when
    // the scene flow calls it.
    const std::string contextId = definition->Id;
    Resolve<ISceneFlow>()->TransitTo(
        scene,
        [contextId] {
            MessageBroker& broker = MessageBroker::Default();
            // The splash screen is switched off first, so listeners to the second event find that
            // already announced.
            broker.Publish(SetLoadingSplashScreenStatusEvent{.LoadingScreenEnabled = false});
            broker.Publish(ContextFinishedLoading{contextId});
        },
        ArrivalOptions());
}

// Works without a dialog or a backend, since a failure can come when either is absent. With no
// dialog there is nobody to wait for, and the disconnect follows at once.
void ContextChangeViewModel::OnFailed(const std::exception_ptr& error, IDialog* dialog) {
    ContextChangeViewModelLog.Error("Error in commands: " + FailureLogText(error));
    MessageBroker::Default().Publish(UpdateLoadingTextEvent{"Game Unavailable!"});
    const FailureDialogText text = FailureText(error);
    if (!dialog) {
        ContextChangeViewModelLog.Error("There is no dialog to say so: " + text.Title);
        return ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/false);
    }
    const auto* backend = ServiceLocator::Get<IBackendManager>();
    const std::string userId = backend ? backend->GetUserId() : std::string();
    // If the offer takes over the failure, it replaces the ordinary dialog, and neither the
    // disconnect below nor the report sheet is reached from here.
    if (OfferCopyOfUnreadableSave(error, ServiceLocator::Get<ISaveStore>(), userId, *dialog)) return;
    dialog->Show(
        text.Title, text.Content, DialogButtons::Ok,
        [](DialogButtons) { ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/false); }, /*canBeClosed=*/true);
    // Show passes the answer to a callback, so the sheet is opened without waiting for Ok. It
    // needs both a console and a text that asks for a report.
    if (auto* console = ServiceLocator::Get<IDebugConsole>(); console && text.AsksForReport) {
        console->ShowReportSheet("");
    }
}

} // namespace vallowyn
