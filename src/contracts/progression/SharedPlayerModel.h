#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/reactive/Property.h"
#include "contracts/progression/PlayerPerformanceDataModel.h"

namespace vallowyn {

struct BadgeModel {
    std::string BadgeId;
    std::int64_t AcquiredAt = 0;

    static void Describe(Fields<BadgeModel>& fields);
};

// What belongs to the account rather than to one game context: profile, settings and a few milestones. Times are UTC
// seconds. Each load makes a new model.
struct SharedPlayerModel {
    ModelProperty<std::string> Name{"Loading"};
    std::string NameTag;
    bool AcceptedTerms = false;
    bool HasBeenVIP = false;
    bool InitialDeviceCheck = false;
    std::string GoogleEmail; // empty unless an account is linked
    std::string RealName;

    int SfxVolume = 0; // from 0 to 10
    int MusicVolume = 0;
    int SpeechVolume = 0;
    bool Notification = false;
    bool StoreNotification = false;
    bool VovoviWatch = false; // the player accepts ad offers on the island
    bool Chat = false;
    float TouchSensitivity = 0;
    float FontMultiplier = 1;
    bool Force60FPS = false;
    int QualityLevel = 0; // from 0 to 4; each load replaces it with the device's own

    std::int64_t CreatedAt = 0;
    std::vector<BadgeModel> Badges;
    ModelProperty<std::string> PlayerThemeId;
    ModelProperty<std::string> PlayerAvatarId;
    std::int64_t FirstTreeGrantedAt = 0;
    bool IsFirstTreePlanted = false;
    std::optional<PlayerPerformanceDataModel> LastSessionPerformance;
    // Payments whose items were granted: the items belong to the account, so one context's record would let another
    // grant them again.
    std::optional<std::set<std::string>> DeliveredTransactionIds;

    std::string UserId; // not saved: the signed-in user's

    // The player's place in the realtime database.
    static std::string GetSharedPlayerPath(const std::string& userId) { return "players/" + userId; }

    static void Describe(Fields<SharedPlayerModel>& fields);
};

} // namespace vallowyn
