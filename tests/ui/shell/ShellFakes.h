/*
 * Keeps granted features and requested dialogs in memory, so that a test can set what the player
 * may do and read back what was asked, while nothing is saved or loaded and no dialog is answered.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/IDialog.h"

// What the shell's tests see of the services above the UI.
namespace vallowyn {

// Holds the features that the test gives it.
struct FeatureSet final : IPermissionService {
    bool HasPermission(Feature feature) const override { return Features.contains(feature); }
    // Permissions named by text are not kept: this answers false even after AddPermission with the
    // same text, and GrantAll adds nothing. A test has to add what it needs as a Feature.
    bool HasPermission(const std::string&) const override { return false; }
    void AddPermission(Feature feature) override { Features.insert(feature); }
    void AddPermission(const std::string&, RewardContext) override {}
    void RemovePermission(Feature feature) override { Features.erase(feature); }
    void RemovePermission(const std::string&, RewardContext) override {}
    void ApplyPermissionGroup(const std::string&) override {}
    void OverwritePermissionGroup(const std::string&) override {}
    void GrantAll() override {}
    std::shared_ptr<PermissionModel> GetPermissions() const override { return nullptr; }
    std::optional<int> GetOpeningLevel(Feature) const override { return std::nullopt; }
    void LoadStaticData(const StaticDataContext&) override {}
    std::string GetPersistenceKey() const override { return "Permissions"; }
    Task<> LoadUserData(std::string) override { return CompletedTask(); }
    Task<> CreateDefaultUserData() override { return CompletedTask(); }
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override { return "{}"; }

    std::set<Feature> Features;
};

// Notes the dialogs that were asked for.
struct NotedDialogs final : IDialog {
    void Show(const std::string& title, const std::string& content, DialogButtons buttons,
              std::function<void(DialogButtons)>, bool) override {
        // The callback is dropped, so code that waits for the player's choice gets none here. A
        // title "Reset" with the content "Sure?" is noted as "Reset | Sure? | " and the name of
        // the buttons.
        Shown.push_back(title + " | " + content + " | " + EnumName(buttons));
    }

    std::vector<std::string> Shown;
};

} // namespace vallowyn
