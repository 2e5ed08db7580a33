/*
 * Keeps the player's level and XP and carries out everything that follows when they change.
 * LoadStaticData has to come first, as it replaces the model into which LoadUserData or
 * CreateDefaultUserData then writes; RegisterDependencies must have run before the first LevelUp.
 * XP counts only towards the next level: LevelUp pays the price out of it and keeps the rest, and
 * RevokeXP walks the same way back. Gaining XP never raises the level by itself, it only reports
 * that a level up is ready. A separate set remembers which map sectors the camera has opened.
 */
#include "progression/player/ContextualPlayerService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/json/JsonConverter.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

namespace {

// The level table lives inside the model, so a model made without it would break each method that
// looks up a level.
std::shared_ptr<ContextualPlayerModel> MakePlayer(std::shared_ptr<PlayerLevelsDefinition> levels) {
    auto player = std::make_shared<ContextualPlayerModel>();
    player->Levels = std::move(levels);
    return player;
}

int SaturatingSum(int left, int right) {
    // A double holds the sum of any two ints exactly, so 2147483647 + 1 does not overflow in the
    // addition; ToInt then brings the result back to int.
    return ToInt(static_cast<double>(left) + right);
}

} // namespace

// Starts with empty but non-null definitions and a player, so getters that dereference them work
// before LoadStaticData has run.
ContextualPlayerService::ContextualPlayerService(TelemetryAPI& telemetry)
    : _telemetry(telemetry), _configuration(std::make_shared<ConfigurationDefinition>()),
      _cameraFocus(std::make_shared<CameraFocusOnPlayerLevelUpDefinition>()),
      _model(MakePlayer(std::make_shared<PlayerLevelsDefinition>())) {}

void ContextualPlayerService::RegisterDependencies(IPlantableService& plantables, IRewardService& rewards,
                                                   ITaskChainService& taskChains, IAnimalService& animals,
                                                   IMergeService& merge, ISetPieceService& setPieces) {
    _plantables = &plantables;
    _rewards = &rewards;
    _taskChains = &taskChains;
    _animals = &animals;
    _merge = &merge;
    _setPieces = &setPieces;
}

void ContextualPlayerService::LoadStaticData(const StaticDataContext& staticData) {
    auto levels = staticData.GetDefinition<PlayerLevelsDefinition>(DefaultDefinitionId);
    auto configuration = staticData.GetDefinition<ConfigurationDefinition>();
    auto cameraFocus = staticData.GetDefinition<CameraFocusOnPlayerLevelUpDefinition>(DefaultDefinitionId);
    // Checked before any member is assigned, so a failed load leaves the earlier state whole. The
    // items must not be empty because std::ranges::max below needs at least one element.
    if (!levels || !configuration || !cameraFocus || cameraFocus->Items.empty()) {
        throw std::runtime_error("A game context needs player levels, a configuration and a camera focus.");
    }

    // Replaces the whole model, so a pointer taken from GetPlayer before this call keeps showing
    // the old player.
    _model = MakePlayer(std::move(levels));
    _configuration = std::move(configuration);
    _cameraFocus = std::move(cameraFocus);
    // Finds the item with the highest FocusOnArea, wherever it stands in the list: areas 1, 3, 2
    // give 3.
    _maxUnlockableSector =
        std::ranges::max(_cameraFocus->Items, {}, &CameraFocusOnPlayerLevelUpItem::FocusOnArea)->FocusOnArea;
}

Task<> ContextualPlayerService::CreateDefaultUserData() {
    ContextualPlayerModel newPlayer;
    // The only starting value taken from the configuration; level and XP keep the defaults of a
    // fresh ContextualPlayerModel.
    newPlayer.RemainingTimeToNextCycleInSeconds.Set(_configuration->DayNightCycleDurationInSeconds);
    InitPlayerModel(newPlayer);
    co_return;
}

Task<> ContextualPlayerService::LoadUserData(std::string userDataJson) {
    InitPlayerModel(JsonConverter::Deserialize<ContextualPlayerModel>(userDataJson));
    co_return;
}

// Copies value by value into the current model instead of replacing it. That keeps the level table
// from LoadStaticData in place, and those who hold the pointer from GetPlayer see the loaded
// values.
void ContextualPlayerService::InitPlayerModel(const ContextualPlayerModel& existing) {
    _model->Level.Set(existing.Level.Value());
    _model->XP.Set(existing.XP.Value());
    _model->RemainingTimeToNextCycleInSeconds.Set(existing.RemainingTimeToNextCycleInSeconds.Value());
    _model->DayNightCycle = existing.DayNightCycle;

    // Tells whoever waits for XP that a level may already be due.
    GrantXP(0, RewardContext::None);
}

std::string ContextualPlayerService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

std::string ContextualPlayerService::GetPlayerIconPath() const {
    return _configuration->PlayerIconPath;
}

ServiceResponse<int> ContextualPlayerService::GrantXP(int xp, RewardContext context) {
    // Read before the XP changes, so that readiness is reported on the step from "not enough" to
    // "enough". With a price of 100, going from 90 to 110 reports it, and going on to 130 does
    // not.
    const bool wasReady = CanLevelUp();
    _model->XP.Set(SaturatingSum(_model->XP.Value(), xp));
    // Published after the new total is set, so a subscriber who asks for the XP gets the sum with
    // this gain included.
    MessageBroker::Default().Publish(PlayerGainedXP{xp});
    if (!wasReady) ReportIfLevelUpReady();
    _telemetry.LogTelemetry(TagEvent::PlayerXPGranted, {{"XPGranted", xp},
                                                        {"CurrentLevel", _model->Level.Value()},
                                                        {"CurrentXP", _model->XP.Value()},
                                                        {"context", context}});
    return Ok(_model->XP.Value());
}

ServiceResponse<int> ContextualPlayerService::RevokeXP(int xp, RewardContext context) {
    const int previousLevel = _model->Level.Value();
    const int previousXP = _model->XP.Value();
    // The plain case: the XP at hand covers the loss, or there is no lower level to fall back to.
    // In the latter case the XP stops at 0 and the rest of the loss is dropped.
    if (previousXP > xp || !_model->Levels->GetPreviousLevel(previousLevel)) {
        _model->XP.Set(std::max(0, ToInt(static_cast<double>(previousXP) - xp)));
        return Ok(_model->XP.Value());
    }

    const int lastStep = RevokeLevels(xp);
    _telemetry.LogTelemetry(TagEvent::PlayerXPRevoked, {{"XPGranted", lastStep},
                                                        {"previousLevel", previousLevel},
                                                        {"previousXP", previousXP},
                                                        {"newLevel", _model->Level.Value()},
                                                        {"newXP", _model->XP.Value()},
                                                        {"context", context}});
    return Ok(_model->XP.Value());
}

// Each level that is left gives back what it cost. Answers what was still owed at the last step.
int ContextualPlayerService::RevokeLevels(int xp) {
    const PlayerLevelsDefinition& levels = *_model->Levels;
    int level = _model->Level.Value();
    int held = _model->XP.Value();
    int owed = xp;
    // Say level 3 cost 100, level 2 cost 60, 20 XP are held and 150 are owed. Leaving level 3
    // makes 120 held, which all goes and leaves 30 owed; leaving level 2 makes 60 held, of which
    // 30 remain. The player ends at level 1 with 30 XP, and 30 is returned. If the levels run out
    // first, the player keeps 0 XP.
    while (owed > 0 && levels.GetPreviousLevel(level)) {
        if (const auto left = levels.GetLevel(level)) held = SaturatingSum(held, left->XPRequired);
        --level;
        if (owed <= held) {
            held -= owed;
            break;
        }
        // Takes all that is held off the debt and empties it in one step, so the next round starts
        // from 0 plus the refund of the next level.
        owed -= std::exchange(held, 0);
    }

    // Level and XP are written once at the end, so the levels passed on the way down are never
    // visible in the model.
    _model->Level.Set(level);
    _model->XP.Set(held);
    return owed;
}

std::shared_ptr<PlayerLevelItem> ContextualPlayerService::NextLevel() const {
    return _model->Levels->GetNextLevel(_model->Level.Value());
}

// A caller that already has the next level passes it in; null means "look it up". At the last
// level the lookup finds none either, and the answer is false.
bool ContextualPlayerService::CanLevelUp(const std::shared_ptr<PlayerLevelItem>& nextLevel) const {
    const auto next = nextLevel ? nextLevel : NextLevel();
    return next && _model->XP.Value() >= next->XPRequired;
}

bool ContextualPlayerService::LevelUp() {
    const auto next = NextLevel();
    // Also covers a null next level, so next can be dereferenced below.
    if (!CanLevelUp(next)) return false;

    // Surplus XP is carried over: 130 held at a price of 100 leaves 30. One call raises one level,
    // even if the rest would pay for another.
    _model->XP.Set(_model->XP.Value() - next->XPRequired);
    _model->Level.Set(next->Level);
    ReportMilestone(next->Level);
    // The level is already set at this point, since the services called here check their gates
    // against it. They are refreshed before the rewards are handed out and before PlayerLeveledUp
    // is published, so subscribers find them up to date.
    OpenWhatWaitedForTheLevel();
    if (!next->Rewards.IsEmpty()) _rewards->ProcessRewardAction(RewardContext::PlayerLevelUp, next->Rewards);
    MessageBroker::Default().Publish(PlayerLeveledUp{_model->Level.Value()});
    // The XP left over, or XP gained from the rewards, may already pay for the following level.
    ReportIfLevelUpReady();
    return true;
}

// The island's tree and the story wait for the moment the next level can be had: once, when the XP first pays for it.
void ContextualPlayerService::ReportIfLevelUpReady() {
    if (CanLevelUp()) MessageBroker::Default().Publish(TagsReported(TagEvent::LevelUpReady));
}

void ContextualPlayerService::ReportMilestone(int level) {
    if (level == 2) _telemetry.LogAttributionEvent(TelemetryEvent("af_ftue_complete"));
    if (level == 3) _telemetry.LogAttributionEvent(TelemetryEvent("af_level_3"));
    if (level == 5) _telemetry.LogAttributionEvent(TelemetryEvent("af_level_5"));
}

void ContextualPlayerService::OpenWhatWaitedForTheLevel() {
    _plantables->RecalculateByMilestoneType(MilestoneType::PlayerLevel);
    _taskChains->RefreshTaskChains();
    _animals->RefreshAnimals();
    _setPieces->Refresh();
    _merge->UnlockCellsByPlayerCondition();
}

bool ContextualPlayerService::ForceLevelUp() {
    const auto next = NextLevel();
    if (!next) return false;

    // Sets the XP to exactly the price, so the check in LevelUp passes and the payment leaves 0,
    // whatever was held before.
    _model->XP.Set(next->XPRequired);
    return LevelUp();
}

float ContextualPlayerService::GetProgressToNextLevel() const {
    const auto next = NextLevel();
    // Full progress is answered at the last level, and also for a level that costs nothing, which
    // avoids a division by zero. Otherwise the result is not capped: 150 XP at a price of 100
    // gives 1.5.
    if (!next || next->XPRequired <= 0) return 1;
    return static_cast<float>(_model->XP.Value()) / static_cast<float>(next->XPRequired);
}

// Builds the set on the first call, from the level given then. Later calls return that same set
// whatever level they pass; it grows through GetCameraFocusDefinition.
std::set<int>& ContextualPlayerService::UnlockedMapSectors(int level) {
    if (_unlockedMapSectors) return *_unlockedMapSectors;

    std::set<int>& sectors = _unlockedMapSectors.emplace();
    if (level == 0) return sectors;
    // Relies on the items being in level order, as it collects areas up to and including the first
    // entry for the given level. Entries for levels 1, 2 and 3 with areas 1, 1 and 2 give just
    // area 1 for level 2.
    for (const auto& focus : _cameraFocus->Items) {
        sectors.insert(focus->FocusOnArea);
        if (focus->OnPlayerLevel == level) break;
    }
    return sectors;
}

LevelCameraFocus ContextualPlayerService::GetCameraFocusDefinition(int level) {
    std::set<int>& sectors = UnlockedMapSectors(level);
    const auto focus = _cameraFocus->GetCameraFocusForPlayerLevel(level);
    if (!focus) return {};

    // The insert records the area and tells in one step whether it was new. With areas 1 and 2 in
    // the set, asking for a level that focuses on area 3 gives WasAlreadyUnlocked false, and
    // asking again gives true.
    const bool isNew = sectors.insert(focus->FocusOnArea).second;
    return {.Item = focus, .WasAlreadyUnlocked = !isNew};
}

} // namespace vallowyn
