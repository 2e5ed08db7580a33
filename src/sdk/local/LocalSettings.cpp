#include "sdk/local/LocalSettings.h"

#include <system_error>
#include <utility>

#include "base/Log.h"
#include "base/reflect/Fields.h"

namespace vallowyn {
namespace {

constexpr const char* SettingsFileName = "settings.json";

template <class T>
std::optional<T> Get(const std::map<std::string, T>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

void LocalSettings::Values::Describe(Fields<Values>& fields) {
    fields.Field("Strings", &Values::Strings).Field("Integers", &Values::Integers).Field("Floats", &Values::Floats);
}

LocalSettings::LocalSettings(Profile& profile)
    : _profile(profile), _values(profile.ReadRecord<Values>(SettingsFileName)) {}

LocalSettings::~LocalSettings() {
    Save();
}

bool LocalSettings::HasKey(const std::string& key) const {
    return _values.Strings.contains(key) || _values.Integers.contains(key) || _values.Floats.contains(key);
}

std::optional<std::string> LocalSettings::GetString(const std::string& key) const {
    return Get(_values.Strings, key);
}

std::optional<int> LocalSettings::GetInt(const std::string& key) const {
    return Get(_values.Integers, key);
}

std::optional<float> LocalSettings::GetFloat(const std::string& key) const {
    return Get(_values.Floats, key);
}

// Setting what is already there is no change, which spares the disk a file that also caches the static data.
template <class T>
void LocalSettings::Set(std::map<std::string, T>& values, const std::string& key, T value) {
    if (Get(values, key) == value) return;
    DeleteKey(key);
    values.emplace(key, std::move(value));
    _hasChanged = true;
}

void LocalSettings::SetString(const std::string& key, std::string value) {
    Set(_values.Strings, key, std::move(value));
}

void LocalSettings::SetInt(const std::string& key, int value) {
    Set(_values.Integers, key, value);
}

void LocalSettings::SetFloat(const std::string& key, float value) {
    Set(_values.Floats, key, value);
}

void LocalSettings::DeleteKey(const std::string& key) {
    if (_values.Strings.erase(key) + _values.Integers.erase(key) + _values.Floats.erase(key) > 0) _hasChanged = true;
}

void LocalSettings::DeleteAll() {
    _values = {};
    _hasChanged = true;
}

void LocalSettings::Save() {
    if (!_hasChanged) return;
    try {
        _profile.Write(SettingsFileName, ToJson(_values));
        _hasChanged = false;
    } catch (const std::system_error&) {
        LogException("The settings could not be saved");
    }
}

} // namespace vallowyn
