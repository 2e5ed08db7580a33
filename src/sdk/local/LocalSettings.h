#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "sdk/StoredSettings.h"
#include "sdk/local/Profile.h"

namespace vallowyn {

// Stored settings in the profile. What has not been saved yet is saved when the store is destroyed.
//
// `settings.json` holds the short values. A string of `LongValueBytes` or more, such as a downloaded sheet, is kept as
// it is, with the other long ones, in a file that the settings name (`settings-a.values` or `settings-b.values`), so
// that reading and writing the settings does not escape and unescape it, and a save writes that file only when a long
// value has changed. A save writes the other of the two files, then the settings that name it, each replaced whole,
// so that a save is all there or not at all. Settings saved before long values had a file of their own are read as
// they are, and their first save moves them.
class LocalSettings final : public IStoredSettings {
public:
    static constexpr std::size_t LongValueBytes = 1024;

    explicit LocalSettings(Profile& profile);
    ~LocalSettings() override;
    LocalSettings(const LocalSettings&) = delete;
    LocalSettings& operator=(const LocalSettings&) = delete;

    bool HasKey(const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& key) const override;
    std::optional<int> GetInt(const std::string& key) const override;
    std::optional<float> GetFloat(const std::string& key) const override;

    void SetString(const std::string& key, std::string value) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // A failure is logged, and the changes wait for the next save.
    void Save() override;

private:
    // Where a long value lies in the file of long values.
    struct Place {
        std::size_t At = 0;
        std::size_t Size = 0;

        static void Describe(Fields<Place>& fields);
    };

    struct LongValues {
        std::string File;
        std::map<std::string, Place> Places;

        static void Describe(Fields<LongValues>& fields);
    };

    // A key is in one of the maps at most. `Strings` holds the long values too, once read.
    struct Values {
        std::map<std::string, std::string> Strings;
        std::map<std::string, int> Integers;
        std::map<std::string, float> Floats;
        LongValues Long;

        static void Describe(Fields<Values>& fields);
    };

    template <class T>
    void Set(std::map<std::string, T>& values, const std::string& key, T value);
    void ReadLongValues();
    void WriteLongValues(Values& stored) const;

    Profile& _profile;
    Values _values;
    bool _hasChanged = false;
    bool _haveLongValuesChanged = false;
};

} // namespace vallowyn
