#pragma once

#include <string>

#include "base/async/Scope.h"
#include "base/collections/OrderedMap.h"
#include "core/lookup/ILocalizationService.h"

namespace vallowyn {

class IStoredSettings;
class TelemetryAPI;

// The texts of the loaded context. Until there is one, it knows those of the dialogs that a failed start shows.
class LocalizationService final : public Scope, public ILocalizationService {
public:
    static constexpr const char* LocalizationSettingKey = "PlayerLanguage";

    // A start that fails before the sign-in has no telemetry.
    LocalizationService(TelemetryAPI* telemetry, IStoredSettings& settings);

    // The name of a Language.
    static std::string GetLanguagePreference(const IStoredSettings& settings);
    void SetLanguagePreference(Language language) override;
    std::string LanguagePreference() const override { return GetLanguagePreference(_settings); }

    void LoadStaticData(const StaticDataContext& staticData) override;
    bool IsContextualData() const { return false; }

private:
    std::string Localize(std::string_view key, std::span<const FormatArgument> substitutions) const override;

    TelemetryAPI* _telemetryAPI;
    IStoredSettings& _settings;
    OrderedMap<std::string, std::string> _localization;
};

} // namespace vallowyn
