/*
 * Rebuilds what a save leaves out and names the fields that go into it. Reading a MergeModel ends
 * in InitStacks, which fills gaps and keeps what was loaded. A board's definition, cells and
 * visibility are not saved: Init supplies the first two, and LateBind sets the last.
 */
#include "contracts/merge/MergeModel.h"

#include <algorithm>
#include <utility>

#include "base/reflect/Fields.h"

namespace vallowyn {

void MergeGridModel::Init(int index, std::shared_ptr<MergeGridDefinition> definition) {
    Index = index;
    Definition = std::move(definition);
    // CellGrid refers to MergeObjects, so the saved objects must be in the list before this call.
    // The definition must not be null.
    CellGrid.Build(index, Definition->Width, Definition->Height);
}

void MergeGridModel::Describe(Fields<MergeGridModel>& fields) {
    fields.Field("Index", &MergeGridModel::Index)
        .Field("MergeObjects", &MergeGridModel::MergeObjects)
        .Field("Locks", &MergeGridModel::Locks);
}

void MergeStorageModel::Describe(Fields<MergeStorageModel>& fields) {
    fields.Field("Items", &MergeStorageModel::Items).Field("UnlockedCells", &MergeStorageModel::UnlockedCells);
}

void MergeModel::InitStacks() {
    // A stack that was loaded keeps its ids, since try_emplace leaves an existing key alone.
    for (const MergeType type : EnumValues<MergeType>()) OverflowStacks.try_emplace(type);
    // The list only grows: 1 saved count and 3 boards give 3 counts, the new ones 0, while 3
    // counts and 2 boards stay 3.
    NewMergeObjectsInGrid.resize(std::max(NewMergeObjectsInGrid.size(), MergeGridModels.size()));
}

void MergeModel::LateBind() {
    for (int index = 0; index < std::ssize(MergeGridModels); ++index) {
        if (MergeGridModels[index]) MergeGridModels[index]->IsVisible.Set(index == PlayedGridIndex);
    }
}

void MergeModel::Describe(Fields<MergeModel>& fields) {
    fields.Field("MergeGridModels", &MergeModel::MergeGridModels)
        .Field("Storage", &MergeModel::Storage)
        .Field("overflowStacks", &MergeModel::OverflowStacks)
        .Field("newMergeObjectsInGrid", &MergeModel::NewMergeObjectsInGrid)
        .Field("CloneSpawnCooldownInSeconds", &MergeModel::CloneSpawnCooldownInSeconds)
        .Field("HasObjectEverBeenAddedToOverflow", &MergeModel::HasObjectEverBeenAddedToOverflow)
        .AfterRead(&MergeModel::InitStacks);
}

} // namespace vallowyn
