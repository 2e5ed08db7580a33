/*
 * Holds all settings in memory, so that getting and setting touch no file, and writes them out in
 * Save. `_hasChanged` decides whether a save writes at all, and `_haveLongValuesChanged` whether
 * it writes the long values again, so whatever alters a value must raise the flags that apply.
 * Long strings live among the other strings, while `_values.Long` describes the file last read or
 * written, not the present values.
 */
#include "sdk/local/LocalSettings.h"

#include <system_error>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "base/Log.h"
#include "base/reflect/Fields.h"

namespace vallowyn {
namespace {

constexpr const char* SettingsFileName = "settings.json";
// The file of long values that the settings name, and the one that the next change of a long value writes.
constexpr const char* LongFileNames[] = {"settings-a.values", "settings-b.values"};

template <class T>
std::optional<T> Get(const std::map<std::string, T>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

bool IsLong(const std::string& value) {
    return value.size() >= LocalSettings::LongValueBytes;
}

// The name is read from the settings file, so it is checked before it is used to read or set aside
// a file.
bool IsLongFileName(const std::string& name) {
    return name == LongFileNames[0] || name == LongFileNames[1];
}

} // namespace

void LocalSettings::Place::Describe(Fields<Place>& fields) {
    fields.Field("At", &Place::At).Field("Size", &Place::Size);
}

void LocalSettings::LongValues::Describe(Fields<LongValues>& fields) {
    fields.Field("File", &LongValues::File).Field("Places", &LongValues::Places);
}

void LocalSettings::Values::Describe(Fields<Values>& fields) {
    fields.Field("Strings", &Values::Strings)
        .Field("Integers", &Values::Integers)
        .Field("Floats", &Values::Floats)
        .Field("Long", &Values::Long);
}

LocalSettings::LocalSettings(Profile& profile)
    : _profile(profile), _values(profile.ReadRecord<Values>(SettingsFileName)) {
    ReadLongValues();
}

// The profile must outlive the store, because this last save still writes to it.
LocalSettings::~LocalSettings() {
    Save();
}

// Long values that cannot all be read are lost together, and the settings are saved without them at the next save.
void LocalSettings::ReadLongValues() {
    LongValues& index = _values.Long;
    // At this point the map holds only what `settings.json` held, so a long string in it has yet
    // to move to the other file. Run after the loop that adds the long values, this one would take
    // every start for a change.
    for (const auto& [key, value] : _values.Strings) {
        if (IsLong(value)) _hasChanged = _haveLongValuesChanged = true;
    }
    if (index.File.empty() && index.Places.empty()) return;

    const std::optional<std::string> text =
        IsLongFileName(index.File) ? _profile.Read(index.File) : std::optional<std::string>();
    // The places are walked in key order, the order in which WriteLongValues laid the values end
    // to end. Values of 2000 and 1500 bytes lie at 0 and 2000, and `size` ends at 3500, which must
    // be the file's length.
    std::size_t size = 0;
    for (const auto& [key, place] : index.Places) {
        if (place.At != size) break;
        size += place.Size;
    }
    if (!text || size != text->size()) {
        // A file of the wrong length is set aside. A missing one, or a name that is not one of the
        // two, leaves `text` empty and is only logged.
        if (text) {
            _profile.SetAside(index.File);
        } else {
            LogWarning(fmt::format("The profile's file {} is missing, and the {} settings that it held are lost.",
                                   index.File.empty() ? "of long values" : index.File, index.Places.size()));
        }
        index = {};
        _hasChanged = _haveLongValuesChanged = true;
        return;
    }
    for (const auto& [key, place] : index.Places) {
        // A value from `settings.json` wins over a long one of the same key, which keeps a key in
        // one map at most.
        if (HasKey(key)) continue;
        _values.Strings.emplace(key, text->substr(place.At, place.Size));
    }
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

// Setting what is already there is no change, which spares the disk the file of the downloaded sheets.
template <class T>
void LocalSettings::Set(std::map<std::string, T>& values, const std::string& key, T value) {
    if (Get(values, key) == value) return;
    // Clears the key from all three maps, so that an integer stored as a string next does not
    // remain as both. It also notes the loss of a long value: going from 2000 bytes to 10 raises
    // the long flag here, not below.
    DeleteKey(key);
    if constexpr (std::is_same_v<T, std::string>) {
        if (IsLong(value)) _haveLongValuesChanged = true;
    }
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
    if (const auto found = _values.Strings.find(key); found != _values.Strings.end()) {
        if (IsLong(found->second)) _haveLongValuesChanged = true;
        _values.Strings.erase(found);
        _hasChanged = true;
    }
    if (_values.Integers.erase(key) + _values.Floats.erase(key) > 0) _hasChanged = true;
}

void LocalSettings::DeleteAll() {
    // The name outlives the clearing so that the next save knows which file to remove.
    const std::string longFile = std::move(_values.Long.File);
    _values = {};
    _values.Long.File = longFile;
    _hasChanged = _haveLongValuesChanged = true;
}

// Writes the long values to the file that the settings do not name, and names it in `stored`.
void LocalSettings::WriteLongValues(Values& stored) const {
    std::string text;
    for (const auto& [key, value] : _values.Strings) {
        if (!IsLong(value)) continue;
        stored.Long.Places.emplace(key, Place{.At = text.size(), .Size = value.size()});
        text += value;
    }
    // With no long values left no file is written and the stored name stays empty, after which
    // Save removes the old file.
    if (stored.Long.Places.empty()) return;
    // After `settings-a.values` comes `settings-b.values`; after that, or after no file, comes the
    // first again. The file that the saved settings still name is left intact.
    stored.Long.File = _values.Long.File == LongFileNames[0] ? LongFileNames[1] : LongFileNames[0];
    _profile.Write(stored.Long.File, text);
}

void LocalSettings::Save() {
    if (!_hasChanged) return;
    // The new state is built apart, and `_values.Long` and the flags change only after both
    // writes. A failed save thus leaves the old name in place, and the next try writes to the same
    // spare file.
    Values stored;
    stored.Integers = _values.Integers;
    stored.Floats = _values.Floats;
    for (const auto& [key, value] : _values.Strings) {
        if (!IsLong(value)) stored.Strings.emplace(key, value);
    }
    try {
        if (_haveLongValuesChanged) {
            WriteLongValues(stored);
        } else {
            stored.Long = _values.Long;
        }
        _profile.Write(SettingsFileName, ToJson(stored));
    } catch (const std::system_error&) {
        LogException("The settings could not be saved");
        return;
    }
    const std::string replaced = std::move(_values.Long.File);
    _values.Long = std::move(stored.Long);
    _hasChanged = _haveLongValuesChanged = false;
    // The name is unchanged when only short values were saved, and that file is still in use.
    if (replaced.empty() || replaced == _values.Long.File) return;
    try {
        _profile.Remove(replaced);
    } catch (const std::system_error&) {
        // The next change of a long value writes over it.
    }
}

} // namespace vallowyn
