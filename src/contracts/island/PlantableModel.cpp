/*
 * Gives a plantable its definition's tags, and names the fields that are saved with it.
 */
#include "contracts/island/PlantableModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

// A model whose definition is not set yet has no tags.
std::vector<std::string> PlantableModel::GetTags() const {
    return Definition ? Definition->GetTags() : std::vector<std::string>();
}

// The definition, rarity, level, folded milestone and IsFull are not listed, so they have to be
// set again after a load.
void PlantableModel::Describe(Fields<PlantableModel>& fields) {
    fields.Base<PersistableModel>()
        .Field("NodeId", &PlantableModel::NodeId)
        .Field("Scale", &PlantableModel::Scale)
        .Field("Rotation", &PlantableModel::Rotation)
        .Field("DefinitionId", &PlantableModel::DefinitionId)
        .Field("Inventory", &PlantableModel::Inventory)
        .Field("GeneratorGuids", &PlantableModel::GeneratorGuids)
        .Field("TotalPlantActivationClicksNeeded", &PlantableModel::TotalPlantActivationClicksNeeded)
        .Field("plantActivationClicksRemaining", &PlantableModel::PlantActivationClicksRemaining);
}

} // namespace vallowyn
