#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "contracts/impact/TreeModels.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class ITovrelService;

// How a tree's details are opened, from a card of the tree wallet.
struct RealTreeDetailsState {
    std::shared_ptr<InventoryItemModel> TreeModel;
    std::function<void()> OpenCallback;  // runs once every field is filled
    std::function<void()> CloseCallback; // runs when the form closes
};

// One real tree: what it is, where and when it was planted, and who planted it. Until the platform has matched the
// order to a real planting, the facts of the planting read "TBD".
class RealTreeDetailsViewModel final : public UiViewModelWith<RealTreeDetailsState> {
public:
    using State = RealTreeDetailsState;

    static constexpr const char* ToBeDecided = "TBD";

    static void Describe(Fields<RealTreeDetailsViewModel>& fields);

    void OpenExtraDetail();

    StringProperty TreeName;
    StringProperty Location;
    StringProperty StatusDescription;
    StringProperty DateEarned;
    StringProperty TreeId;
    TextureProperty Icon;
    TextureProperty Logo;
    StringProperty ProjectName;
    StringProperty PartnerName;
    StringProperty PlantingOrganization;
    StringProperty ContributedBy;
    StringProperty ProtectedDateRange;
    StringProperty TreeStatus;
    BoolProperty DisplayProjectPartner;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;
    void OnDispose() override;

    Task<> Load(std::shared_ptr<InventoryItemModel> tree);
    Task<> ShowPartner(bool isMatched);
    void ShowTree(const InventoryItemModel& tree, bool isMatched);
    Task<> ShowPlantingOrganization();
    void RunCloseCallback();

    ITovrelService* _tovrel = nullptr;
    IForms* _forms = nullptr;
    std::shared_ptr<InventoryItemModel> _item;
    std::optional<InventoryItemDetailModel> _detail;
    bool _closeCallbackRan = false;
};

// How the extra details of a tree are opened.
struct RealTreeMoreDetailsState {
    std::shared_ptr<InventoryItemModel> Item;
    std::optional<InventoryItemDetailModel> Detail;
};

// The large picture of a tree's site, and what the platform tells about the tree.
class RealTreeMoreDetailsViewModel final : public UiViewModelWith<RealTreeMoreDetailsState> {
public:
    using State = RealTreeMoreDetailsState;

    static void Describe(Fields<RealTreeMoreDetailsViewModel>& fields);

    TextureProperty Icon;
    StringProperty Description;

private:
    void Initialize(const UserReadGuard& user) override;
    Task<> Load(RealTreeMoreDetailsState state);
};

} // namespace vallowyn
