/*
 * Shows the target context's text and picture, then starts the load, whose outcome becomes the
 * command's own. OnExecute does the part before the load and OnLoaded the part after it, with
 * _description and _descriptionShown carrying the state between them. SetContext must have named a
 * target first, because GetTargetContext throws for an unknown key.
 */
#include "backend/contexts/ChangeGameContextCommand.h"

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/backend/IGameContextManager.h"
#include "core/commands/AsyncTaskWithTimeout.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceLocator.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr int NoTimeout = -1;

} // namespace

void ChangeGameContextCommand::OnExecute() {
    auto& contexts = ServiceLocator::Require<IGameContextManager>();
    const auto target = contexts.GetTargetContext().Definition();

    _description = target->Description;
    _descriptionShown = ShowDescription();
    ShowKeyArt(target->KeyArtPath);

    AsyncTaskWithTimeout::ExecuteForCommand(
        contexts.LoadDataWithContext(), "ChangeContext", [this](bool succeeded) { OnLoaded(succeeded); }, Notifier(),
        NoTimeout);
}

// The first context of a run has no texts yet: its description shows once they have loaded, never as a raw key.
bool ChangeGameContextCommand::ShowDescription() {
    const std::string text = ServiceLocator::Require<ILocalizationService>().Get(_description);
    // A lookup that hands back its own argument has found no text: "LOC_DESERT" returned as
    // "LOC_DESERT" stays hidden, while a plain description such as "Desert" is shown even though
    // it equals its key.
    if (text == _description && text.starts_with("LOC_")) return false;
    MessageBroker::Default().Publish(UpdateLoadingTextEvent{text});
    return true;
}

void ChangeGameContextCommand::ShowKeyArt(const std::string& path) {
    // An empty path keeps the earlier picture, and a path that is stored already causes neither a
    // write nor an event.
    if (path.empty() || _settings.GetString(IGameContextManager::LoadingSceneKeyArtPathKey) == path) return;

    _settings.SetString(IGameContextManager::LoadingSceneKeyArtPathKey, path);
    _settings.Save();
    MessageBroker::Default().Publish(SetLoadingSplashScreenStatusEvent{true, path});
}

void ChangeGameContextCommand::OnLoaded(bool succeeded) {
    if (!succeeded) return Fail("Failed to initialize game context");

    if (!_descriptionShown) ShowDescription();
    ReportLogin();
    Succeed();
}

// Start-up leaves its time in the settings, so only the first context of a run counts as a login.
void ChangeGameContextCommand::ReportLogin() {
    const auto stored = _settings.GetString(IGameContextManager::LoginTimeSettingKey);
    if (!stored) return;

    const auto startedAt = ParseInt64(*stored);
    auto* telemetry = ServiceLocator::Get<TelemetryAPI>();
    // A stored time that does not parse is not reported, yet its key is deleted below all the
    // same. With a start at 1000 and a present time of 4500, Elapsed is 3500.
    if (startedAt && telemetry) {
        telemetry->LogTelemetry(TagEvent::LoggedIn,
                                {{"Elapsed", TimeHelper::CurrentUTCTimeInMilliseconds() - *startedAt}});
        telemetry->LogAttributionEvent(TelemetryEvent("af_login"));
    }
    _settings.DeleteKey(IGameContextManager::LoginTimeSettingKey);
    _settings.Save();
}

} // namespace vallowyn
