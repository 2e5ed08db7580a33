#pragma once

#include <map>
#include <string>

#include "sdk/StoredSettings.h"
#include "sdk/local/Profile.h"

namespace vallowyn {

// Stored settings in one file of the profile. What has not been saved yet is saved when the store is destroyed.
class LocalSettings final : public IStoredSettings {
public:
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
    // A key is in one of the maps at most.
    struct Values {
        std::map<std::string, std::string> Strings;
        std::map<std::string, int> Integers;
        std::map<std::string, float> Floats;

        static void Describe(Fields<Values>& fields);
    };

    template <class T>
    void Set(std::map<std::string, T>& values, const std::string& key, T value);

    Profile& _profile;
    Values _values;
    bool _hasChanged = false;
};

} // namespace vallowyn
