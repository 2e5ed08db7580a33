/*
 * Lets the player pick one merge object from a paged grid and sends it to the trade service as a
 * request. Initialize turns the requestable objects into one flat list of slots, and GoToPage
 * copies a page of it into the bound list. A chosen slot calls back into the form, which clears
 * the slot chosen before and remembers the new one weakly. RequestItemForTrade reads the request
 * from that slot, and the answer either shows an error over the open form or tells the opener and
 * goes back.
 */
#include "social/screens/SocialTradeRequestViewModel.h"

#include <algorithm>
#include <string_view>

#include "base/text/Format.h"
#include "base/text/Numbers.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/social/IGroupService.h"
#include "contracts/social/ITradeService.h"
#include "contracts/ui/IDialog.h"
#include "core/lookup/ILocalizationService.h"

namespace vallowyn {
namespace {

// What the player is told of a refused request. A refusal that comes as an HTTP status carries the server's word on
// its last line.
std::string_view RefusalKey(std::string_view errorCode) {
    // Without a line break find_last_of gives npos, and adding 1 wraps it to 0, so a plain code is
    // kept whole. "400\nTradeTooSoon" is cut to "TradeTooSoon". An unknown or empty word falls
    // through to the unreachable text.
    const std::string_view word = errorCode.substr(errorCode.find_last_of('\n') + 1);
    if (word == "TradeTooSoon") return "LOC_TRADEREQUEST_TOO_SOON";
    if (word == EnumName(ITradeService::ErrorCodes::InvalidItems)) return "LOC_TRADEREQUEST_NOT_ASKABLE";
    return "LOC_TRADEREQUEST_UNREACHABLE";
}

} // namespace

void TradeRequestItemViewModel::Describe(Fields<TradeRequestItemViewModel>& fields) {
    using Self = TradeRequestItemViewModel;
    fields.Base<UiViewModel>()
        .Property("MergeObjectIcon", &Self::MergeObjectIcon)
        .Property("MergeObjectLevel", &Self::MergeObjectLevel)
        .Property("Quantity", &Self::Quantity)
        .Property("IsSelected", &Self::IsSelected)
        .Property("IsNull", &Self::IsNull)
        .Command("OnSelect", &Self::OnSelect);
}

void TradeRequestItemViewModel::Set(const Data& data) {
    _data = data;
    // An object whose definition is missing counts as an empty slot too, so the lines below can
    // read the definition without a check. For an empty slot the icon, level and quantity are left
    // as they were.
    IsNull.Set(data.IsNull || !data.MergeObjectDefinition);
    if (IsNull.Value()) return;
    MergeObjectIcon.Set(data.MergeObjectDefinition->Icon);
    MergeObjectLevel.Set(Format("{0}", data.MergeObjectLevel));
    Quantity.Set("x" + ShortestText(data.Quantity));
}

void TradeRequestItemViewModel::OnSelect() {
    // Pressing the chosen slot again does nothing, so a choice is undone only by choosing another
    // slot or by showing a page.
    if (IsSelected.Value() || IsNull.Value()) return;
    IsSelected.Set(true);
    if (_data.OnSelectedCallback) _data.OnSelectedCallback(*this);
}

// An empty slot gives an empty request.
TradeItems TradeRequestItemViewModel::GetTradeRequestData() const {
    TradeItems request;
    if (_data.MergeObjectDefinition) request[_data.MergeObjectDefinition->Id] = _data.Quantity;
    return request;
}

void SocialTradeRequestViewModel::Describe(Fields<SocialTradeRequestViewModel>& fields) {
    using Self = SocialTradeRequestViewModel;
    fields.Base<UiViewModel>()
        .Property("TradeRequestItemList", &Self::TradeRequestItemList)
        .Property("IsItemSelected", &Self::IsItemSelected)
        .Property("PaginationEnabled", &Self::PaginationEnabled)
        .Property("HasNextPage", &Self::HasNextPage)
        .Property("HasPreviousPage", &Self::HasPreviousPage)
        .Property("PaginationData", &Self::PaginationData)
        .Property("PlayerInSoloGroup", &Self::PlayerInSoloGroup)
        .Command("RequestItemForTrade", &Self::RequestItemForTrade)
        .Command("GoToNextPage", &Self::GoToNextPage)
        .Command("GoToPreviousPage", &Self::GoToPreviousPage);
}

// The other methods use these pointers without a check, so this has to run before Initialize.
void SocialTradeRequestViewModel::Register(ServiceContainer& services) {
    _trades = &services.Require<ITradeService>();
    _merge = &services.Require<IMergeLookup>();
    _dialog = &services.Require<IDialog>();
    _groups = &services.Require<IGroupService>();
    _localization = &services.Require<ILocalizationService>();
}

// The pages are built once: the last one is filled up with empty slots, and there is always at least one.
void SocialTradeRequestViewModel::Initialize(const UserReadGuard&) {
    PlayerInSoloGroup.Set(_groups->GetGroup()->IsSoloGroup());
    _items.clear();
    // One callback is shared by the filled slots. The padding slots get none, and OnSelect turns
    // them away before it would look for one.
    const auto onSelected = Guard([this](TradeRequestItemViewModel& item) { OnTradeItemSelected(item); });
    for (const auto& [definitionId, quantity] : _trades->GetRequestableMergeObject()) {
        _items.push_back({.MergeObjectDefinition = _merge->GetMergeObjectDefinition(definitionId),
                          .MergeObjectLevel = _merge->GetMergeObjectLevel(definitionId),
                          .Quantity = quantity,
                          .OnSelectedCallback = onSelected});
    }
    const int count = static_cast<int>(_items.size());
    // With 16 to a page, 16 objects make one page and 17 make two, the second with 15 empty slots.
    // No objects at all still make one page of 16 empty slots.
    _pageCount = count / ItemsPerPage + (count % ItemsPerPage != 0 || count == 0 ? 1 : 0);
    _items.resize(static_cast<std::size_t>(_pageCount * ItemsPerPage), TradeRequestItemData{.IsNull = true});
    PaginationEnabled.Set(_pageCount > 1);
    GoToPage(0);
}

void SocialTradeRequestViewModel::GoToPage(int pageIndex) {
    // The next and previous commands pass the neighbouring index unchecked, so a step past either
    // end stops here and leaves page and choice alone.
    if (pageIndex < 0 || pageIndex >= _pageCount) return;
    _currentPage = pageIndex;
    HasNextPage.Set(pageIndex < _pageCount - 1);
    HasPreviousPage.Set(pageIndex > 0);
    PaginationData.Set({pageIndex, _pageCount});

    const auto first = _items.begin() + static_cast<std::ptrdiff_t>(pageIndex * ItemsPerPage);
    // Page 1 takes slots 16 to 31. The end of the range is always inside the list, because
    // Initialize padded it to whole pages.
    TradeRequestItemList.Set(std::vector<TradeRequestItemData>(first, first + ItemsPerPage));
    // The choice belongs to the page that was shown, so nothing can be requested until a slot on
    // the new page is chosen.
    _selected.reset();
    IsItemSelected.Set(false);
}

void SocialTradeRequestViewModel::OnTradeItemSelected(TradeRequestItemViewModel& item) {
    // The slot that calls has already marked itself, so only a different earlier one is cleared.
    if (const auto previous = _selected.lock(); previous && previous.get() != &item) previous->IsSelected.Set(false);
    _selected.reset();
    // The callback brings a plain reference, so the list is searched for the shared pointer that
    // owns it. A slot that is no longer listed leaves nothing chosen.
    for (const auto& shown : TradeRequestItemList.Items())
        if (shown.get() == &item) _selected = shown;
    IsItemSelected.Set(!_selected.expired());
}

void SocialTradeRequestViewModel::RequestItemForTrade() {
    if (const auto selected = _selected.lock()) SendRequest(selected->GetTradeRequestData()).Detach();
}

// The trade is the service's once it is sent: closing the form only ends what this form does with the answer.
Task<> SocialTradeRequestViewModel::SendRequest(TradeItems items) {
    const auto response = co_await _trades->CreateTrade(std::move(items));
    // A refusal leaves the form and the choice as they are, so the player can try again or pick
    // something else.
    if (response.HasError()) {
        co_return _dialog->Show(
            "Error", _localization->Get("LOC_TRADEREQUEST_FAILED", _localization->Get(RefusalKey(response.ErrorCode))),
            DialogButtons::Ok, {}, true);
    }
    // The callback is part of this form's state, so it is called before the form goes back.
    if (const auto& callback = CurrentState().OnTradeInitiatedCallback) callback();
    GoBack();
}

} // namespace vallowyn
