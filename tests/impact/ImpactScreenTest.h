#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "contracts/backend/IExternalImageLoader.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "core/services/ServiceLocator.h"
#include "impact/ladder/TovrelRewardLadderService.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {

// Hands out a picture for every address without fetching it: pictures from the platform are the outside world.
class PlatformPictures final : public Scope, public IExternalImageLoader {
public:
    Task<PicturePtr> ResolveTexture(std::string url) override {
        co_return std::make_shared<Picture>(Picture{.Name = std::move(url)});
    }
};

// The real services under the tree-planting screens, with a ladder of the test's own.
class ImpactScreenTest : public ScreenTest {
protected:
    // Rung n costs 10 n points and pays what `rewards` gives it; the ladder repeats from its last rung.
    template <class Rewards>
    void StartWithLadder(int rungCount, Rewards rewards, std::int64_t firstTreeWaitSeconds = 0) {
        JsonValue rungs;
        for (int rung = 1; rung <= rungCount; ++rung) {
            rungs.Append(JsonObject{{"points_required", 10 * rung},
                                    {"free_tier_rewards", std::string(rewards(rung))},
                                    {"repeat_point", rung == rungCount}});
        }
        Sheet("TovrelRewardLadderDefinition", rungs.Dump());
        Sheet("TovrelConfigurationDefinition",
              JsonValue(JsonObject{{"tree_begin_planting_timer_in_seconds", firstTreeWaitSeconds}}).Dump());
        // A player who is shown these screens has reached the trees.
        Sheet("FeatureDefinition",
              R"([{"id": "P_RealTree", "feature": "RealTree", "enabled": true, "initially_available": true}])");
        Start();
        ServiceLocator::Unregister<IExternalImageLoader>();
        ServiceLocator::Register<IExternalImageLoader>(Pictures);
        RunFrames(10); // the platform login
    }

    // As if so many levels had been claimed.
    void CompleteLevels(int levels) {
        auto& ladder = *Game().Ladder.GetModel();
        ladder.LevelsCompleted.Set(levels);
        ladder.Level.Set(std::min(levels, static_cast<int>(Game().Ladder.GetLadder().size()) - 1));
    }

    PlatformPictures Pictures;
};

} // namespace vallowyn
