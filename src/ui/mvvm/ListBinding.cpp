/*
 * Keeps one row for each item of a bound list, index for index. Every change arrives in
 * FollowChange, which lets ApplyChange edit a single row and falls back on ResetItems when the
 * change does not fit the rows that are there. Views are rented from one pool per template and
 * return to it on a reset, while a single removal destroys the view. Showing a row runs view model
 * code that may change the list again or destroy this object, so the order of steps matters
 * throughout.
 */
#include "ui/mvvm/ListBinding.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Log.h"

namespace vallowyn {
namespace {

ViewModelPtr ItemAt(ValueRef list, std::size_t index) {
    // An element that is no view model becomes null, which AddItem logs as an empty place.
    return list.ElementAt(index).To<ViewModelPtr>().value_or(nullptr);
}

} // namespace

ViewBase& GiveRowAView(GameObject& row) {
    auto* named = row.GetComponent<ViewBase>();
    return named ? *named : row.AddComponent<ItemView>();
}

void ListBindingBase::Bind(BindingSet& set) {
    set.List<ViewModelBase>(Path, [this](ValueRef list, ListChange change) { FollowChange(list, change); });
}

std::vector<ViewBase*> ListBindingBase::Rows() const {
    std::vector<ViewBase*> views;
    for (const Row& row : _rows)
        if (row.View) views.push_back(row.View.Get());
    return views;
}

// A handler that changes the list makes its changes arrive out of order. The rows are then laid out afresh.
void ListBindingBase::FollowChange(ValueRef list, ListChange change) {
    if (!ApplyChange(list, change)) ResetItems(list);
    // The rows' own code may have destroyed this object by now, and then its target and
    // OnItemsChanged must be left alone.
    if (IsDestroyed()) return;
    if (EmptyTarget) EmptyTarget->SetActive(_rows.empty());
    OnItemsChanged();
}

bool ListBindingBase::ApplyChange(ValueRef list, ListChange change) {
    // The list has already changed, so its size is the one after the change. With 3 rows, an Add
    // needs a count of 4; a count of 5 means that another change got in between, and the rows are
    // laid out afresh.
    const std::size_t count = list.Size();
    switch (change.What) {
    case ListChange::Kind::Add:
        if (count != _rows.size() + 1 || change.Index >= count) return false;
        AddItem(change.Index, ItemAt(list, change.Index));
        return true;
    case ListChange::Kind::Remove:
        // The index refers to the rows before the removal. With 3 rows the count is now 2 and the
        // last row has index 2, so an index equal to the count is valid.
        if (count + 1 != _rows.size() || change.Index > count) return false;
        RemoveItem(change.Index);
        return true;
    case ListChange::Kind::Replace:
        if (count != _rows.size() || change.Index >= count) return false;
        ReplaceItem(change.Index, ItemAt(list, change.Index));
        return true;
    case ListChange::Kind::Move:
        if (count != _rows.size() || std::max(change.Index, change.OldIndex) >= count) return false;
        // A move leaves the size as it was, so only comparing the items reveals that the rows are
        // out of step.
        if (_rows[change.OldIndex].Item != ItemAt(list, change.Index)) return false;
        MoveItem(change.OldIndex, change.Index);
        return true;
    // Answering false sends a reset to ResetItems.
    case ListChange::Kind::Reset: return false;
    }
    return false;
}

void ListBindingBase::AddItem(std::size_t index, ViewModelPtr item) {
    Row row{item};
    try {
        if (!item) throw std::invalid_argument("The list holds an empty place.");
        row.Pool = &PoolOf(TemplateFor(*item));
        row.View = row.Pool->Rent();
    } catch (...) {
        LogException(fmt::format("{} cannot show row {}", Object().Path(), index));
    }
    // The row goes in even if it has no view, since later changes are applied by index and would
    // otherwise hit the wrong rows. It must be in place before PlaceRow, which reads it from
    // _rows.
    _rows.insert(_rows.begin() + std::min(index, _rows.size()), row);
    if (!row.View) return;

    PlaceRow(index);
    ViewBase& view = *row.View;
    view.Object().SetName(fmt::format("ItemView{}", index));
    view.Show();
    view.SetDataContext(std::move(item));

    // A view model must not be able to tell whether its row is new.
    if (view.IsInitialized()) {
        // A view from the pool may have been initialized for an earlier item, so only its view
        // models are enabled again.
        view.EnableViewModels();
    } else {
        view.Init();
    }
}

void ListBindingBase::RemoveItem(std::size_t index) {
    const Row row = _rows[index];
    // The row leaves _rows before its object is destroyed, so code run by the destruction no
    // longer finds it.
    _rows.erase(_rows.begin() + index);
    if (row.View) row.View->Object().Destroy();
}

void ListBindingBase::ReplaceItem(std::size_t index, ViewModelPtr item) {
    Row& row = _rows[index];
    if (row.Item == item) return;
    // An equal key lets the view stay and take the new item; another key may call for another
    // template. A row with a view always has an item, so testing the view first makes row.Item
    // usable here. After RemoveItem the reference to the row is dead.
    if (!row.View || !item || item->Key() != row.Item->Key()) {
        RemoveItem(index);
        return AddItem(index, std::move(item));
    }
    row.Item = item;
    row.View->SetDataContext(std::move(item));
}

void ListBindingBase::MoveItem(std::size_t from, std::size_t to) {
    Row row = std::move(_rows[from]);
    // The target index counts after the removal: moving 0 to 2 in A B C D leaves B C D, then gives
    // B C A D.
    _rows.erase(_rows.begin() + from);
    _rows.insert(_rows.begin() + to, std::move(row));
    PlaceRow(to);
}

void ListBindingBase::ResetItems(ValueRef list) {
    std::vector<ViewModelPtr> items;
    // The items are copied first, because releasing the old rows runs code that could change the
    // list.
    for (std::size_t index = 0; index < list.Size(); ++index) items.push_back(ItemAt(list, index));

    // A view model that is still in the list, as after a sort, lives on.
    const std::vector<Row> released = std::exchange(_rows, {});
    for (const Row& row : std::views::reverse(released)) {
        if (row.View) {
            row.View->Hide();
            row.View->SetDataContext(nullptr);
            row.Pool->Return(row.View);
        }
        if (row.Item && std::ranges::count(items, row.Item) == 0) row.Item->Dispose();
    }
    // If showing row 0 makes a handler append to a list of 3, the nested change finds 4 items and
    // 1 row and lays out all 4. Back here the size is 4 and the index 1, so this loop stops
    // instead of adding rows twice.
    for (std::size_t index = 0; index < items.size() && _rows.size() == index && !IsDestroyed(); ++index)
        AddItem(index, items[index]);
}

ObjectPool<Handle<ViewBase>>& ListBindingBase::PoolOf(const Template& source) {
    if (!source) throw std::invalid_argument("The list has no item template.");
    const auto create = [this, source] { return Handle(GiveRowAView(source.Instantiate(&Object()))); };
    // Pools are keyed by the template's root, and an existing one is kept. Rows hold the pool's
    // address, so the container must not move its pools.
    return _pools.try_emplace(&source.Root(), ObjectPool<Handle<ViewBase>>::Hooks{create}).first->second;
}

// A row goes next to its neighbour, so whatever else the object holds, such as a heading, stays where it is.
void ListBindingBase::PlaceRow(std::size_t index) const {
    const Handle<ViewBase>& view = _rows[index].View;
    if (!view) return;
    const auto moveTo = [&](int place) {
        // Taking the view out shifts those behind it forward by one. A view at 1 that belongs
        // after a neighbour at 4 asks for 5 and is set to 4, right behind the neighbour, now at 3.
        view->Object().SetSiblingIndex(place > view->Object().SiblingIndex() ? place - 1 : place);
    };
    // Rows without a view have no place of their own, so the nearest one before that has a view
    // counts, then the nearest one after. If there is none, the view stays where it is.
    for (std::size_t before = index; before-- > 0;)
        if (_rows[before].View) return moveTo(_rows[before].View->Object().SiblingIndex() + 1);
    for (std::size_t after = index + 1; after < _rows.size(); ++after)
        if (_rows[after].View) return moveTo(_rows[after].View->Object().SiblingIndex());
}

void ListBinding::Describe(Fields<ListBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("itemTemplate", &ListBinding::ItemTemplate)
        .Field("ahead", &ListBinding::RowsAhead)
        .Field("empty", static_cast<Handle<GameObject> ListBinding::*>(&ListBinding::EmptyTarget));
}

void EntityListBinding::Describe(Fields<EntityListBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("itemTemplates", &EntityListBinding::ItemTemplates)
        .Field("empty", static_cast<Handle<GameObject> EntityListBinding::*>(&EntityListBinding::EmptyTarget));
}

Template EntityListBinding::TemplateFor(const ViewModelBase& item) const {
    const Template* found = ItemTemplates.Find(item.Key());
    // AddItem catches and logs this, so an unknown key leaves one row without a view and the
    // others still appear.
    if (!found) throw std::out_of_range(fmt::format("There is no template for the key '{}'.", item.Key()));
    return *found;
}

} // namespace vallowyn
