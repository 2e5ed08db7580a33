#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "base/collections/ObjectPool.h"
#include "base/collections/OrderedMap.h"
#include "engine/templates/Template.h"
#include "ui/mvvm/View.h"
#include "ui/mvvm/ViewBinding.h"

namespace vallowyn {

// Keeps one child of its object for each view model of a list, in the list's order. A change touches only its own row,
// and the rows of a list that is cleared wait, inactive, for the next view models.
//
// A view model that leaves the list is disposed of.
class ListBindingBase : public ViewBinding {
public:
    void Bind(BindingSet& set) override;

    // The views of the rows, in order.
    std::vector<ViewBase*> Rows() const;

    // Every template that a row may be made from.
    virtual std::vector<Template> RowTemplates() const = 0;

    // Shown while the list has no rows, such as a note on what will appear there: `ListBinding.empty="Note"`.
    Handle<GameObject> EmptyTarget;

protected:
    // Runs after each change, when the rows are in step with the list again.
    virtual void OnItemsChanged() {}

private:
    // A view model without a template has a row without a view, so that the positions stay those of the list.
    struct Row {
        ViewModelPtr Item;
        Handle<ViewBase> View;
        ObjectPool<Handle<ViewBase>>* Pool = nullptr;
    };

    // Throws when there is none.
    virtual Template TemplateFor(const ViewModelBase& item) const = 0;

    void FollowChange(ValueRef list, ListChange change);
    bool ApplyChange(ValueRef list, ListChange change);
    void AddItem(std::size_t index, ViewModelPtr item);
    void RemoveItem(std::size_t index);
    void ReplaceItem(std::size_t index, ViewModelPtr item);
    void MoveItem(std::size_t from, std::size_t to);
    void ResetItems(ValueRef list);

    ObjectPool<Handle<ViewBase>>& PoolOf(const Template& source);
    void PlaceRow(std::size_t index) const;

    std::vector<Row> _rows;
    std::map<const TemplateElement*, ObjectPool<Handle<ViewBase>>> _pools;
};

// A list whose rows are all alike.
class ListBinding : public ListBindingBase {
public:
    static void Describe(Fields<ListBinding>& fields);

    std::vector<Template> RowTemplates() const override { return {ItemTemplate}; }

    Template ItemTemplate;
    // How many rows a form that is prepared ahead of its opening has built for it in spare frames ("ahead").
    int RowsAhead = 0;

private:
    Template TemplateFor(const ViewModelBase&) const override { return ItemTemplate; }
};

// A list that chooses each row's template by the key of its view model.
class EntityListBinding : public ListBindingBase {
public:
    static void Describe(Fields<EntityListBinding>& fields);

    std::vector<Template> RowTemplates() const override { return ItemTemplates.Values(); }

    OrderedMap<std::string, Template> ItemTemplates;

private:
    Template TemplateFor(const ViewModelBase& item) const override;
};

// The view at the root of a new row: the one that its template names, or else an ItemView.
ViewBase& GiveRowAView(GameObject& row);

} // namespace vallowyn
