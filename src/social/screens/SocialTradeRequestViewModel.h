#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/async/Task.h"
#include "contracts/backend/TradeModels.h"
#include "contracts/merge/MergeDefinitions.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDialog;
class IGroupService;
class ILocalizationService;
class IMergeLookup;
class ITradeService;
class TradeRequestItemViewModel;

// One merge object that may be asked for, or an empty slot, and what choosing it does.
struct TradeRequestItemData {
    MergeObjectDefinitionPtr MergeObjectDefinition;
    int MergeObjectLevel = 0;
    double Quantity = 0;
    bool IsNull = false; // an empty slot that fills up the last page
    std::function<void(TradeRequestItemViewModel&)> OnSelectedCallback;
};

// One merge object that the player may ask the community for, or an empty slot.
class TradeRequestItemViewModel final : public UiViewModel {
public:
    using Data = TradeRequestItemData;

    static void Describe(Fields<TradeRequestItemViewModel>& fields);

    void Set(const Data& data);
    void OnSelect();
    // The request for this object: its definition's id and the quantity.
    TradeItems GetTradeRequestData() const;

    StringProperty MergeObjectIcon;
    StringProperty MergeObjectLevel;
    StringProperty Quantity;
    BoolProperty IsSelected;
    BoolProperty IsNull;

private:
    Data _data;
};

// What the trade request form is opened with: whom to tell once a request has been made.
struct SocialTradeRequestState {
    std::function<void()> OnTradeInitiatedCallback; // may be empty
};

// Lists, in pages of sixteen, the merge objects that the player's tasks need, and asks the community for one.
class SocialTradeRequestViewModel final : public UiViewModelWith<SocialTradeRequestState> {
public:
    using State = SocialTradeRequestState;
    static constexpr int ItemsPerPage = 16;

    static void Describe(Fields<SocialTradeRequestViewModel>& fields);

    void RequestItemForTrade();
    void GoToNextPage() { GoToPage(_currentPage + 1); }
    void GoToPreviousPage() { GoToPage(_currentPage - 1); }
    void GoToPage(int pageIndex);
    void OnTradeItemSelected(TradeRequestItemViewModel& item);

    ViewModelList<TradeRequestItemViewModel> TradeRequestItemList;
    BoolProperty IsItemSelected;
    BoolProperty PaginationEnabled;
    BoolProperty HasNextPage;
    BoolProperty HasPreviousPage;
    TupleProperty<int, int> PaginationData;
    BoolProperty PlayerInSoloGroup; // nobody else can send what a player on their own asks for

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    Task<> SendRequest(TradeItems items);

    ITradeService* _trades = nullptr;
    IMergeLookup* _merge = nullptr;
    IDialog* _dialog = nullptr;
    const IGroupService* _groups = nullptr;
    const ILocalizationService* _localization = nullptr;

    int _currentPage = 0;
    int _pageCount = 1;
    std::weak_ptr<TradeRequestItemViewModel> _selected;
    std::vector<TradeRequestItemData> _items;
};

} // namespace vallowyn
