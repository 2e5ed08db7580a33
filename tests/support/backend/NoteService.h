#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "contracts/backend/IPersistableService.h"

namespace vallowyn {

// The smallest service with a section: its whole state is one text.
class NoteService final : public Scope, public IPersistableService, public IInitializable {
public:
    static constexpr const char* DefaultText = "new";

    explicit NoteService(std::string key, bool isContextual = true, bool isManaged = false)
        : _key(std::move(key)), _isContextual(isContextual), _isManaged(isManaged) {}

    std::string GetPersistenceKey() const override { return _key; }
    bool IsContextualData() const override { return _isContextual; }
    bool ManagedData() const override { return _isManaged; }
    std::string GetDataForPersistence() override { return Text; }
    std::optional<std::string> FoldContextSections(const std::map<std::string, std::string>& byContext) const override {
        return Fold ? Fold(byContext) : std::nullopt;
    }

    void LoadStaticData(const StaticDataContext&) override { OnStep(_key + " static"); }
    Task<> LoadUserData(std::string userDataJson) override { return Step("load", std::move(userDataJson)); }
    Task<> CreateDefaultUserData() override { return Step("create", DefaultText); }
    Task<> PostLoadUserData() override { return Step("post", Text); }
    Task<> Initialize() override { return Step("initialize", Text); }

    std::string Text;

    // Hears of each step of a load, such as "board post".
    std::function<void(const std::string&)> OnStep = [](const std::string&) {};
    // Folds what older saves hold of this section in their contexts; without it there is nothing to fold.
    std::function<std::optional<std::string>(const std::map<std::string, std::string>&)> Fold;

private:
    Task<> Step(std::string name, std::string text) {
        Text = std::move(text);
        OnStep(_key + " " + name);
        co_return;
    }

    std::string _key;
    bool _isContextual;
    bool _isManaged;
};

} // namespace vallowyn
