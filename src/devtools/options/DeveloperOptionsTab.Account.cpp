#include "devtools/options/DeveloperOptionsTab.h"

#include <stdexcept>

#include "base/json/Json.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/backend/DeveloperSave.h"
#include "contracts/backend/IDebugConsole.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/ISceneFlow.h"
#include "contracts/ui/SettingsEvents.h"
#include "core/config/GameConfig.h"
#include "core/staticdata/StaticDataContext.h"
#include "devtools/options/ServiceLookup.h"
#include "sdk/Device.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

// A customer inventory of the platform's test environment whose first allocation has a reward to claim.
constexpr const char* TestCustomerInventoryId = "ci_test_allocation";

void ToClipboard(const std::string& text) {
    if (auto* clipboard = FindService<IClipboard>()) {
        clipboard->SetText(text);
    } else {
        DevLog.Warn("This device has no clipboard.");
    }
}

void OpenAddress(const std::string& address) {
    if (auto* opener = FindService<IAddressOpener>()) opener->Open(address);
}

// The context that a new start loads first, whose sections an imported save must have.
std::string DefaultContextName() {
    auto* contexts = FindService<IGameContextManager>();
    if (!contexts) return "";
    for (const std::string& name : contexts->GetContexts()) {
        const auto& definition = contexts->GetTargetContext(name).Definition();
        if (definition && definition->IsDefaultContext) return name;
    }
    return "";
}

} // namespace

std::string DeveloperOptionsTab::GetAppVersion() const {
    return GameConfig::Get().ApplicationVersion;
}

// The placeholder that stands in before sign-in is nobody's, so it shows nothing.
std::string DeveloperOptionsTab::GetPlayerName() const {
    const auto player = GetSharedPlayerModel();
    return player && !player->UserId.empty() ? player->Name.Value() : "";
}

std::string DeveloperOptionsTab::GetBackendEnvironment() const {
    return GameConfig::Get().GetBackendProjectId();
}

std::string DeveloperOptionsTab::GetUserId() const {
    const auto player = GetSharedPlayerModel();
    return player ? player->UserId : "";
}

std::string DeveloperOptionsTab::GetQualityLevel() const {
    const auto player = GetSharedPlayerModel();
    return player ? std::to_string(player->QualityLevel) : "";
}

void DeveloperOptionsTab::ResetPlayerAccount() {
    auto* cache = RequireService<IUserDataCache>("UserDataCache");
    if (!cache) return;
    StopAllAudio();
    cache->DebugClearData();
}

void DeveloperOptionsTab::ForceDisconnect() {
    if (!RequireService<IUserDataCache>("UserDataCache")) return;
    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/false);
}

// The user id comes from the backend, but it still goes into an address, so it is escaped there.
void DeveloperOptionsTab::ViewPlayerData() {
    if (!RequireService<ISharedPlayerService>("PlayerService")) return;
    const GameConfig& config = GameConfig::Get();
    OpenAddress(
        ReplaceAll(ReplaceAll(config.PlayerDataPageUrl, "{project}", PercentEncode(config.GetBackendProjectId())),
                   "{userId}", PercentEncode(GetUserId())));
}

void DeveloperOptionsTab::ViewPlayerInAdmin() {
    if (!RequireService<ISharedPlayerService>("PlayerService")) return;
    OpenAddress(GameConfig::Get().GetAdminServerConnectionUrl() + "/admin/players/" + PercentEncode(GetUserId()));
}

void DeveloperOptionsTab::ExportAccountData() {
    const JsonValue account = JsonObject{{"AppVersion", GetAppVersion()},
                                         {"PlayerName", GetPlayerName()},
                                         {"BackendEnvironment", GetBackendEnvironment()},
                                         {"UserId", GetUserId()}};
    ToClipboard(account.Dump());
}

// Every section, changed or not, under "group/key", as import reads it back.
void DeveloperOptionsTab::ExportPlayerDataToClipboard() {
    auto* cache = RequireService<IUserDataCache>("UserDataCache");
    if (!cache) return;
    JsonObject sections;
    for (const auto& [name, text] : cache->GetDataForPersistence(/*includeUnchanged=*/true).Sections)
        sections.insert_or_assign(name, JsonValue(text));
    ToClipboard(JsonValue(std::move(sections)).Dump(JsonFormatting::Indented));
}

// A text that would not load is refused here, before the game quits for it: loading it would start the player over.
void DeveloperOptionsTab::ImportPlayerData() {
    auto* cache = RequireService<IUserDataCache>("UserDataCache");
    if (!cache) return;
    _settings.SetString("lastSavedPlayerData", PlayerData);
    _settings.Save();
    const DeveloperSave save = DeveloperSave::Read(PlayerData, DefaultContextName());
    if (!save.Save) {
        DevLog.Error("Nothing is imported. {}", save.Problem);
        return;
    }
    cache->DebugOverwriteState(PlayerData);
}

void DeveloperOptionsTab::GoToTargetScene() {
    if (auto* scenes = FindService<ISceneFlow>()) scenes->TransitTo(TargetScene);
    if (auto* console = FindService<IDebugConsole>()) console->HidePanel();
}

void DeveloperOptionsTab::FocusQuennow() {
    MessageBroker::Default().Publish(ForceCameraToPositionEvent{.X = 19.9f, .Z = 13, .TransitionTime = 1.25f});
}

void DeveloperOptionsTab::UpdateFont() {
    const auto player = GetSharedPlayerModel();
    if (!player) return;
    player->FontMultiplier = FontMultiplier;
    MessageBroker::Default().Publish(SettingsUpdatedEvent{.Model = player});
}

void DeveloperOptionsTab::SetQualityLevel(int level) {
    if (auto* players = FindService<ISharedPlayerService>()) players->SetQualityLevel(level);
}

void DeveloperOptionsTab::SetQualityLevel_Lowest() {
    SetQualityLevel(0);
}

void DeveloperOptionsTab::SetQualityLevel_Low() {
    SetQualityLevel(1);
}

void DeveloperOptionsTab::SetQualityLevel_Medium() {
    SetQualityLevel(2);
}

void DeveloperOptionsTab::SetQualityLevel_High() {
    SetQualityLevel(3);
}

void DeveloperOptionsTab::SetQualityLevel_Highest() {
    SetQualityLevel(4);
}

void DeveloperOptionsTab::SetLocalization() {
    if (auto* texts = FindService<ILocalizationService>()) texts->SetLanguagePreference(TargetLanguage);
}

// The platform's user id signs the player in there, so it is shown to the developer in the tab and kept out of the
// log, which goes into problem reports.
void DeveloperOptionsTab::LogTovrelUserId() {
    const auto* trees = FindService<ITovrelService>();
    if (!trees) return;
    _tovrelUserId = trees->GetUserId().value_or("");
    DevLog.Info(_tovrelUserId.empty() ? "The player has no Tovrel user id yet: the platform login has not succeeded."
                                      : "The Tovrel user id is shown in the developer tab.");
}

void DeveloperOptionsTab::RequestTovrelTree() {
    if (auto* trees = FindService<ITovrelService>()) trees->RequestTrees(1, RewardContext::None).Detach();
}

void DeveloperOptionsTab::GetCustomerInventories() {
    if (auto* trees = FindService<ITovrelService>()) trees->GetCustomerInventories().Detach();
}

void DeveloperOptionsTab::GetImpact() {
    if (auto* trees = FindService<ITovrelService>()) trees->GetGlobalImpact().Detach();
}

void DeveloperOptionsTab::ClaimAllocationReward() {
    if (auto* trees = FindService<ITovrelService>()) trees->ClaimAllocationReward(TestCustomerInventoryId, 1).Detach();
}

void DeveloperOptionsTab::LogHandledException() {
    try {
        throw std::runtime_error("This is a handled Exception. Check in Faultview");
    } catch (const std::exception& failure) {
        DevLog.Error(failure.what());
    }
}

// The console's press reports whatever a command lets escape, as the crash reporter's log hook hears every error.
void DeveloperOptionsTab::LogUnhandledException() {
    throw std::runtime_error("This is an unhandled Exception. Check in Faultview");
}

} // namespace vallowyn
