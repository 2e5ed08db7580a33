/*
 * Answers feature checks from a plain set, so a test of a view model can turn features on without
 * the real permission service. The rest of the interface is mocked only to make the struct
 * complete.
 */
#pragma once

#include <memory>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "contracts/progression/IPermissionService.h"

namespace vallowyn {

// Holds the features that a test switches on. Nothing else is ever asked of it.
struct FeatureSwitches final : IPermissionService {
    // Reads the set on each call, so a change counts from the next question on, but nobody is told
    // of it.
    bool HasPermission(Feature feature) const override { return On.contains(feature); }
    // This overload does not look at On: without an expectation, gmock answers false.
    MOCK_METHOD(bool, HasPermission, (const std::string&), (const, override));
    MOCK_METHOD(void, AddPermission, (Feature), (override));
    MOCK_METHOD(void, AddPermission, (const std::string&, RewardContext), (override));
    MOCK_METHOD(void, RemovePermission, (Feature), (override));
    MOCK_METHOD(void, RemovePermission, (const std::string&, RewardContext), (override));
    MOCK_METHOD(void, ApplyPermissionGroup, (const std::string&), (override));
    MOCK_METHOD(void, OverwritePermissionGroup, (const std::string&), (override));
    MOCK_METHOD(void, GrantAll, (), (override));
    MOCK_METHOD(std::shared_ptr<PermissionModel>, GetPermissions, (), (const, override));
    MOCK_METHOD(std::optional<int>, GetOpeningLevel, (Feature), (const, override));
    MOCK_METHOD(std::string, GetPersistenceKey, (), (const, override));
    MOCK_METHOD(Task<>, LoadUserData, (std::string), (override));
    MOCK_METHOD(Task<>, CreateDefaultUserData, (), (override));
    MOCK_METHOD(Task<>, PostLoadUserData, (), (override));
    MOCK_METHOD(std::string, GetDataForPersistence, (), (override));
    void LoadStaticData(const StaticDataContext&) override {}

    // Begins empty, so a feature is off until a test inserts it.
    std::set<Feature> On;
};

} // namespace vallowyn
