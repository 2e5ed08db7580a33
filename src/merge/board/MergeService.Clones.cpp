// A merge may drop a copy of its result, which the player can buy until its time runs out.

#include "merge/board/MergeService.h"

#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/merge/IRandomGenerator.h"
#include "contracts/progression/IPermissionService.h"
#include "core/lookup/IFormulaService.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

constexpr const char* CloneCurrencyId = "R_HardCurrency";

// An object without a rarity is neither favoured nor held back.
double ModifierOf(const std::shared_ptr<RarityDefinition>& rarity, float RarityDefinition::* modifier) {
    return rarity ? Widen((*rarity).*modifier) : 1;
}

} // namespace

bool MergeService::RollForClone(const MergeObjectDefinition& definition) {
    if (!_permissions->HasPermission(Feature::MergeClone)) return false;
    if (_model->CloneSpawnCooldownInSeconds > 0 || !definition.IsCloneable) return false;

    const FormulaParameters parameters{
        {"MergeLevel", _catalog.LevelOf(definition.Id)},
        {"RarityModifier", ModifierOf(_catalog.RarityOf(definition.Id), &RarityDefinition::CloneSpawnRateModifier)}};
    const double chance =
        _formulas->EvaluateString(_catalog.Configuration().MergeCloneSpawnFormula, parameters).Response;
    return _random.GetRange(0.0f, 1.0f) <= chance;
}

bool MergeService::TryCreateClonedObject(const MergeObjectDefinition& definition, MergeGridModel& grid,
                                         GridCoordinates origin) {
    if (!RollForClone(definition)) return false;
    const MergeGridCellPtr cell = grid.CellGrid.GetClosestAvailableCell(origin);
    if (!cell) return false;

    // The player does not own it yet, so it gets no spawner and discovers nothing.
    const MergeObjectPtr clone = NewObject(definition.Id, /*isMovable=*/true);
    clone->IsClone.Set(true);
    clone->RemainingTime.Set(GetMergeClonePurchaseDuration());
    _clones.push_back(clone);
    PutOnGrid(grid, clone, cell->Coordinates);

    _model->CloneSpawnCooldownInSeconds = _catalog.Configuration().MergeCloneDurationInSeconds;
    MessageBroker::Default().Publish(MergeGridChangedEvent{GridChangeEventType::Created, clone});
    return true;
}

float MergeService::GetMergeClonePurchaseDuration() const {
    return _catalog.Configuration().MergeClonePurchaseDurationInSeconds;
}

RewardString MergeService::GetClonedItemPurchaseCost(const std::string& definitionId) const {
    const FormulaParameters parameters{
        {"MergeLevel", _catalog.LevelOf(definitionId)},
        {"ClonePriceModifier", ModifierOf(_catalog.RarityOf(definitionId), &RarityDefinition::ClonePriceModifier)}};
    const double price =
        _formulas->EvaluateString(_catalog.Configuration().MergeClonePriceFormula, parameters).Response;
    return RewardString::FromRewardParts(RewardAction::Revoke, RewardType::Resource, CloneCurrencyId, price);
}

bool MergeService::TryPurchaseClonedObject(const std::string& guid) {
    const MergeObjectPtr clone = FindClone(guid);
    if (!clone) return false;
    const RewardString price = GetClonedItemPurchaseCost(clone->DefinitionId);
    if (!_rewards->CanPerformRevokes(price)) return false;

    ConvertClonedObjectToNormal(guid);
    _rewards->ProcessRewardAction(RewardContext::MergeObjectPurchase, price);
    _telemetry.LogTelemetry(TagEvent::ClonedMergeObjectPurchased,
                            {{"Id", clone->DefinitionId}, {"PurchaseCost", price}});
    return true;
}

void MergeService::ConvertClonedObjectToNormal(const std::string& guid) {
    const MergeObjectPtr clone = FindClone(guid);
    if (!clone) return;
    const bool isOnBoard = GridHolding(clone) != nullptr;

    // A spawner goes only with an object that stays, for a record of charges without its object would never end.
    clone->IsClone.Set(false);
    if (isOnBoard) AssignSpawner(*clone);
    std::erase(_clones, clone);

    // Its time may have run out while the player watched an ad or read the price. They get their object all the same,
    // but only once: a clone whose timer shows 0 or less is still on the board until the next tick takes it.
    if (!isOnBoard) {
        _rewards->ProcessRewardAction(
            RewardContext::MergeObjectPurchase,
            RewardString::FromRewardParts(RewardAction::Grant, RewardType::MergeObject, clone->DefinitionId, 1));
    }
}

MergeObjectPtr MergeService::FindClone(const std::string& guid) const {
    const MergeObjectPtr object = GetByGuid(guid).Response;
    return object && object->IsClone.Value() ? object : nullptr;
}

// A clone goes on the first tick that finds its time below zero, so it is still on offer while its timer shows 0.
void MergeService::Tick(float deltaTime) {
    for (const MergeObjectPtr& clone : MergeObjectList(_clones)) {
        if (!clone->IsClone.Value()) continue;
        if (clone->RemainingTime.Value() >= 0) {
            clone->RemainingTime.Set(clone->RemainingTime.Value() - deltaTime);
        } else {
            RemoveMergeObjectFromGrid(clone);
            std::erase(_clones, clone);
        }
    }
    _model->CloneSpawnCooldownInSeconds -= deltaTime;
}

} // namespace vallowyn
