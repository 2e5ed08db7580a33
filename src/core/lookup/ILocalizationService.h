#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflect/Enum.h"
#include "base/text/Format.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// In the language Debug, every text is its own key.
VALLOWYN_ENUM(Language, Debug, en_US, fr_FR, it_IT, de_DE, es_ES);

// The texts that the player reads.
class ILocalizationService : public IStaticDataService {
public:
    // The text of a key with its places {0}, {1}, ... filled in, or as it stands when there are no substitutions. A key
    // without a text answers itself.
    template <class... Substitutions>
    std::string Get(std::string_view key, const Substitutions&... substitutions) const {
        return Localize(key, std::initializer_list<FormatArgument>{FormatArgument(substitutions)...});
    }

    std::string Get(std::string_view key, const std::vector<std::string>& substitutions) const {
        return Localize(key, std::vector<FormatArgument>(substitutions.begin(), substitutions.end()));
    }

    // The loaded texts stay as they are: the next login asks for the new language.
    virtual void SetLanguagePreference(Language language) = 0;
    // The name of the Language that the next login asks for.
    virtual std::string LanguagePreference() const = 0;

private:
    virtual std::string Localize(std::string_view key, std::span<const FormatArgument> substitutions) const = 0;
};

} // namespace vallowyn
