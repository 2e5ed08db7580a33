#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "base/async/Task.h"
#include "base/json/Json.h"

namespace vallowyn {

// A store of JSON files. The operations that write answer the text that they wrote; any of them throws when it fails.
class IDataSource {
public:
    virtual ~IDataSource() = default;

    virtual Task<std::string> SaveAsync(const JsonValue& data, const std::filesystem::path& path) = 0;
    virtual std::string Save(const JsonValue& data, const std::filesystem::path& path) = 0;
    virtual std::string SaveSerialized(std::string text, const std::filesystem::path& path) = 0;

    virtual JsonValue Load(const std::filesystem::path& path) const = 0;
    virtual bool HasData(const std::filesystem::path& path) const = 0;
    // Reads a file that comes with the game, by its name without the extension.
    virtual JsonValue LoadFromResource(const std::string& name) const = 0;
};

// Files of compact JSON.
class JsonDataSource : public IDataSource {
public:
    explicit JsonDataSource(std::filesystem::path resourceFolder) : _resourceFolder(std::move(resourceFolder)) {}

    Task<std::string> SaveAsync(const JsonValue& data, const std::filesystem::path& path) override;
    std::string Save(const JsonValue& data, const std::filesystem::path& path) override;
    std::string SaveSerialized(std::string text, const std::filesystem::path& path) override;
    JsonValue Load(const std::filesystem::path& path) const override;
    bool HasData(const std::filesystem::path& path) const override;
    JsonValue LoadFromResource(const std::string& name) const override;

private:
    std::filesystem::path _resourceFolder;
};

// Files for people to read: Save indents them, and a folder that is missing is made.
class LocalStaticDataSource final : public JsonDataSource {
public:
    using JsonDataSource::JsonDataSource;

    Task<std::string> SaveAsync(const JsonValue& data, const std::filesystem::path& path) override;
    std::string Save(const JsonValue& data, const std::filesystem::path& path) override;
};

// Refuses everything with std::logic_error: remote sheets are downloaded by address, never reached as files.
class RemoteStaticDataSource final : public IDataSource {
public:
    Task<std::string> SaveAsync(const JsonValue&, const std::filesystem::path&) override { Refuse(); }
    std::string Save(const JsonValue&, const std::filesystem::path&) override { Refuse(); }
    std::string SaveSerialized(std::string, const std::filesystem::path&) override { Refuse(); }
    JsonValue Load(const std::filesystem::path&) const override { Refuse(); }
    bool HasData(const std::filesystem::path&) const override { Refuse(); }
    JsonValue LoadFromResource(const std::string&) const override { Refuse(); }

private:
    [[noreturn]] static void Refuse();
};

} // namespace vallowyn
