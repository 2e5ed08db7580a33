#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <string>

#include "app/Services.h"
#include "support/backend/BackendTest.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// Every real service against the local server, over a few rows of data. Only the outside world is faked.
//
//     Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "becomes": "MO_Seed2"}, {"id": "MO_Seed2"}])");
//     Start();
//     Grant("RR:G:MergeObject:MO_Seed1:2");
//     Restart();
//     EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 2);
//
// "Core" and "Event" begin with the sheets of tests/fixtures/rules, and every other sheet empty.
class GameTest : public BackendTest {
protected:
    GameTest();
    void TearDown() override;

    // Replaces a sheet, for the next start.
    void Sheet(const std::string& type, std::string json, const std::string& context = "Core");
    // A player condition that the player's level is at least `level`, as a sheet writes it: JSON text in quotes.
    static std::string LevelCondition(int level);
    // The sheets of one plant, the bush P_Coin on a meadow, which pays 10 R_IdleCurrency a minute and is tended by the
    // common fox A_Fox of level 1. `collectsByItself` makes the bush's generator collect without a tap.
    void SheetCoinBush(bool collectsByItself);

    // Launches the game: a new run, the services, and the default context. Whatever was not saved is gone.
    void Start();
    // Saves first.
    void Restart();
    void SwitchContext(const std::string& context); // loads nothing if that context is the current one

    Services& Game() { return *_services; }

    ServiceResponse<Rewards> Grant(const std::string& rewardString, RewardContext context = RewardContext::None);
    double Balance(const std::string& resourceId) { return Game().Resources.GetResourceQuantity(resourceId).Response; }

    // Makes a view model as its view would, with the form's state if it takes one, and lets its first refresh run.
    template <class T>
    std::shared_ptr<T> Open(std::any state = {}) {
        auto viewModel = MakeViewModel<T>();
        if constexpr (std::derived_from<T, IViewModelWithState>) viewModel->SetRawState(state);
        viewModel->Enable();
        RunFrames();
        return viewModel;
    }

private:
    std::unique_ptr<Services> _services;
};

} // namespace vallowyn
