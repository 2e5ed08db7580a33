/*
 * Finds the player's texts by key and fills in their substitutions. The table starts with a few
 * built-in texts, and loading static data replaces it entirely. The chosen language is kept in the
 * stored settings, apart from the table: changing it leaves the current texts alone, and a load
 * reads it only to see whether keys should be shown instead of texts.
 */
#include "core/lookup/LocalizationService.h"

#include "core/logging/Logger.h"
#include "core/staticdata/CoreDefinitions.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger LocalizationServiceLog("LocalizationService");

// LoadStaticData clears these too, so a key listed here that must still have a text after loading
// needs an entry in the loaded definitions as well.
OrderedMap<std::string, std::string> BuiltInTexts() {
    return {
        {"LOC_DIALOGBUTTON_OK", "Okay"},
        {"LOC_ERROR_NOCONNECTION_BANNER", "No Connection"},
        {"LOC_ERROR_NOCONNECTION_COPY", "Looks like we're stuck. Please check your connection and restart the game."},
        {"LOC_ERROR_CLIENTVERSION_BANNER", "Client Version Outdated"},
        {"LOC_ERROR_CLIENTVERSION_COPY",
         "Your client is out of date. Please go to the Store and upgrade to the latest version."},
        // What the player is told of a save that cannot be played, which may come before the game's texts.
        {"LOC_ERROR_LOSTSAVE_BANNER", "Your island is missing"},
        {"LOC_DIALOGBUTTON_CONTINUE", "Continue"},
        {"LOC_DIALOGBUTTON_CLOSEGAME", "Close the game"},
        {"LOC_ERROR_LOSTSAVE_COPY",
         "This profile has played an island that its save no longer holds, and no copy of the save does either. "
         "Nothing has been changed: whatever was left is kept in the profile. Start a new island, or close the game "
         "to restore a copy by hand."},
        {"LOC_ERROR_UNREADABLESAVE_BANNER", "Your save cannot be read"},
        {"LOC_ERROR_UNREADABLESAVE_COPY",
         "A part of your saved island is damaged, so the game stops here rather than overwrite it. The profile keeps "
         "copies of the save from which it can be restored by hand."},
        {"LOC_ERROR_UNREADABLESAVE_OFFER",
         "A part of your saved island is damaged, so the game stops here rather than overwrite it. The copy of the "
         "save "
         "from {0} ago reads otherwise: Continue plays on from it, and the damaged save is kept in the profile. Or "
         "close the game to restore a copy by hand."},
    };
}

} // namespace

// The settings are held by reference and must outlive the service; telemetry may be null.
LocalizationService::LocalizationService(TelemetryAPI* telemetry, IStoredSettings& settings)
    : _telemetryAPI(telemetry), _settings(settings), _localization(BuiltInTexts()) {}

// The language is stored by its enumerator's name, such as "fr_FR", so renaming an enumerator
// orphans the preferences already stored. Without a stored preference it is en_US.
std::string LocalizationService::GetLanguagePreference(const IStoredSettings& settings) {
    return settings.GetString(LocalizationSettingKey).value_or(EnumName(Language::en_US));
}

void LocalizationService::SetLanguagePreference(Language language) {
    if (_telemetryAPI) _telemetryAPI->LogTelemetry(TagEvent::LanguageChanged, {{"language", language}});
    _settings.SetString(LocalizationSettingKey, EnumName(language));
    _settings.Save();
}

void LocalizationService::LoadStaticData(const StaticDataContext& staticData) {
    // Compared as text, so a stored name that matches no Language simply counts as not Debug.
    const bool showsKeys = GetLanguagePreference(_settings) == EnumName(Language::Debug);
    _localization.clear();
    for (const auto& [id, tab] : staticData.GetDefinitions<LocalizationDefinition>()) {
        for (const auto& item : tab->Items) {
            // The first item with an id wins, whichever tab holds it; later ones are only logged.
            const bool isNew = _localization.emplace(item->Id, showsKeys ? item->Id : item->Content).second;
            if (!isNew) LocalizationServiceLog.Error("Found duplicate loc key {}.", item->Id);
        }
    }
}

std::string LocalizationService::Localize(std::string_view key, std::span<const FormatArgument> substitutions) const {
    // An empty key is never looked up and gives an empty text.
    const std::string* const text = key.empty() ? nullptr : _localization.Find(key);
    if (!text) return std::string(key);
    // Without substitutions the text skips the formatter, so any braces in it come out as written.
    if (substitutions.empty()) return *text;

    // A slip in a translation should cost one odd label, not the screen that shows it.
    try {
        return FormatList(*text, substitutions);
    } catch (const FormatError& error) {
        LocalizationServiceLog.Error("The text of {} does not fit its substitutions: {}", key, error.what());
        // The player then sees the raw text, with places such as {0} still in it.
        return *text;
    }
}

} // namespace vallowyn
