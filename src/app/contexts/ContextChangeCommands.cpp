/*
 * Holds the questions and choices that come between picking a game context and entering it. Each
 * command runs once through OnExecute and ends in Succeed or Fail, either at once or later from
 * the callback of a pop-up or dialog. Until one of the two is called the step stays open, which is
 * how a waiting player holds up the commands behind it.
 */
#include "app/contexts/ContextChangeCommands.h"

#include "base/reflect/Enum.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IPopUps.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/threading/AppModel.h"
#include "sdk/Device.h"

namespace vallowyn {
namespace {

constexpr Logger ContextChangeCommandsLog("ContextChange");

const char* ReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    // Leaves the switch so that this case and a value outside the enumeration share the same final
    // answer.
    case NetworkReachability::NotReachable: break;
    }
    return "NotReachable";
}

} // namespace

void ShowLicenseAgreementCommand::OnExecute() {
    auto& popUps = Require<IPopUps>();
    const auto player = Require<ISharedPlayerService>().GetPlayer();
    ContextChangeCommandsLog.Info("Player UserId " + player->UserId);
    ContextChangeCommandsLog.Info("Player accepted terms? {0}", player->AcceptedTerms);
    if (player->AcceptedTerms) return Succeed();

    // Confirming is the only answer that ends the command, so it has no failing path.
    popUps.Open(PopUpType::TermsAndPolicyPopUp,
                CallbackDialogState{.OnConfirmButtonClicked = Guard([this] { Succeed(); })});
}

// The dialog is looked up when the command is built, not when it runs, so it must be registered by
// then. The device is kept by reference and has to outlive the command.
CheckWifiConnectionBeforeDownloadCommand::CheckWifiConnectionBeforeDownloadCommand(bool canCloseWithoutContinuing,
                                                                                   const IDevice& device)
    : _canCloseWithoutContinuing(canCloseWithoutContinuing), _device(device), _dialog(&Require<IDialog>()) {}

void CheckWifiConnectionBeforeDownloadCommand::OnExecute() {
    const NetworkReachability reachability = _device.Reachability();
    // Telemetry is optional here, and the report is sent before the decision so that connections
    // over WiFi are recorded too.
    if (auto* telemetry = Resolve<TelemetryAPI>()) {
        telemetry->LogTelemetry(TagEvent::NetworkConnectionCheck,
                                {{"ApplicationInternetReachability", ReachabilityName(reachability)}});
    }
    if (reachability == NetworkReachability::ReachableViaLocalAreaNetwork) return Succeed();

    const DialogButtons buttons = _canCloseWithoutContinuing ? DialogButtons::Confirm | DialogButtons::Cancel
                                                             : DialogButtons::Continue | DialogButtons::CloseGame;
    _dialog->Show("Warning!", "Large downloads may be needed. We recommend connecting to WiFi to save on data usage.",
                  buttons, Guard([this](DialogButtons pressed) {
                      if (pressed == DialogButtons::Confirm || pressed == DialogButtons::Continue) return Succeed();
                      // Cancel counts only where it was offered. If the flag is false, such an
                      // answer falls through to the disconnect below, like CloseGame.
                      if (pressed == DialogButtons::Cancel && _canCloseWithoutContinuing) {
                          return Fail("Player cancelled the operation");
                      }
                      ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/false);
                      Fail("Player quit game to avoid large download via carrier data network.");
                  }),
                  /*canBeClosed=*/true);
}

void CheckPerformanceModeCommand::OnExecute() {
    auto& players = Require<ISharedPlayerService>();
    const auto player = players.GetPlayer();
    if (!player->InitialDeviceCheck) {
        // A case-sensitive search anywhere in the name: "Mali-G72" contains the text and gets
        // quality 2, while a name without it gets 4.
        const bool struggles = _device.Facts().GraphicsDeviceName.find("Mali-") != std::string::npos;
        players.SetQualityLevel(struggles ? StrugglingDeviceQuality : OtherDeviceQuality);
        ContextChangeCommandsLog.Info("Players PerformanceMode enabled: {0}", player->QualityLevel);
        // The write access lasts to the end of the block and so covers the flag. Setting the flag
        // makes later runs skip the choice, so a quality changed since then is kept.
        const auto user = AppModel::WriteUser();
        player->InitialDeviceCheck = true;
    }
    Succeed();
}

} // namespace vallowyn
