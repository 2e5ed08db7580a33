/*
 * Declares the reward kinds of the economy, each of which fixes its RewardType in the constructor
 * and overrides only where it departs from RewardKind. Kinds with a plain id also hand the base
 * class a member of RewardTargets and a noun for it. The overrides are const and receive services,
 * looks and tile sources as arguments, so one object can serve many rewards of its type.
 */
#pragma once

#include "contracts/economy/RewardKind.h"
#include "contracts/economy/RewardTargets.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// An amount of a resource, spent as a cost.
class ResourceKind final : public RewardKind {
public:
    // The pair says which set of targets the ids belong to and what to call one of them in words.
    ResourceKind() : RewardKind(RewardType::Resource, {&RewardTargets::Resources, "resource"}) {}
    // Revoke makes no such test itself, so a caller that needs to know whether the balance
    // suffices must ask here first.
    bool CanPay(const Reward& cost, const RewardOwners& owners) const override;
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::string Icon(const std::string& id, const RewardLooks& looks) const override;
    std::string NameKey(const std::string& id, const RewardLooks& looks) const override;
    std::optional<std::string> LeadingIcon(const Reward& reward, const RewardLooks& looks) const override;
    bool HasTile() const override { return true; }
    void FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const override;
    // The optional comes from the base signature; this kind has a target for any id.
    std::optional<ScreenItemType> FlightTarget(const Reward& reward, FocusTarget focus,
                                               const ISharedContextUtil& currencies) const override;
};

// A product of the store, bought as a grant and as a cost alike.
class ProductKind final : public RewardKind {
public:
    ProductKind() : RewardKind(RewardType::IAP, {&RewardTargets::Products, "product"}) {}
    // CanPay is not overridden, so whether a product can be paid is left to the base class's
    // answer.
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::string Icon(const std::string& id, const RewardLooks& looks) const override;
};

// Days of VIP, by the quantity.
class VipKind final : public RewardKind {
public:
    // No target pair is given: the grant reads the quantity alone, so there is no id to look up.
    VipKind() : RewardKind(RewardType::VIP) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// A box, opened as often as its quantity says; the roller hands out what it holds.
class RewardBoxKind final : public RewardKind {
public:
    // Grant is not overridden here, since what the player receives is the contents and not the
    // box.
    RewardBoxKind() : RewardKind(RewardType::RewardBox, {&RewardTargets::Boxes, "reward box"}) {}
    std::string Icon(const std::string& id, const RewardLooks& looks) const override;
    std::string NameKey(const std::string& id, const RewardLooks& looks) const override;
    // Shows the first thing the box may hold, where Icon shows the box itself.
    std::optional<std::string> LeadingIcon(const Reward& reward, const RewardLooks& looks) const override;
    bool HasTile() const override { return true; }
    void FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const override;
    void OpenDetails(const Reward& reward, const std::optional<RewardContentsState>& contents, IForms& forms,
                     IAnimalService& animals) const override;
};

// A loot table, rolled as often as its quantity says.
class LootTableKind final : public RewardKind {
public:
    // Static and public, so the icon can be named without an object of this kind.
    static constexpr const char* TileIcon = "UI/R9_UI_Assets/Icons/icon-gacha-small-soil";

    LootTableKind() : RewardKind(RewardType::LootTable, {&RewardTargets::LootTables, "loot table"}) {}
    std::string NameKey(const std::string& id, const RewardLooks& looks) const override;
    void FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const override;
};

// A draw from a pool, named "<pool>-<rarity weight table>-<budget>".
class RewardPoolKind final : public RewardKind {
public:
    // No target pair is given, because the whole id is not a key in any one set; Missing takes it
    // apart and looks up the pool and the weights separately.
    RewardPoolKind() : RewardKind(RewardType::RewardPool) {}
    // Describes the first problem found, whether a malformed id or an unknown part. The budget
    // only has to parse as a number; its size is not judged.
    std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const override;
};

} // namespace vallowyn
