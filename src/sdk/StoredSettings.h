#pragma once

#include <optional>
#include <string>

namespace vallowyn {

// The device's key-value store. A change is visible at once, and outlives the process after Save.
class IStoredSettings {
public:
    virtual ~IStoredSettings() = default;

    virtual bool HasKey(const std::string& key) const = 0;

    // A getter answers nothing for a key that is absent or holds another kind of value.
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual std::optional<int> GetInt(const std::string& key) const = 0;
    virtual std::optional<float> GetFloat(const std::string& key) const = 0;

    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;

    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    virtual void Save() = 0;
};

} // namespace vallowyn
