#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/Owned.h"
#include "base/async/Waits.h"
#include "contracts/island/PlantableDefinitions.h"
#include "island_view/plantables/ProductViewModel.h"
#include "ui/mvvm/View.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAudioProducer;
class IContextualPlayerService;
class ILocalizationService;
class IPlantableService;

// One kind of plantable in a list to choose from: its name, icon, unlock level and everything it will produce.
class PlantableOptionItemViewModel final : public ViewModelBase {
public:
    struct Data {
        std::shared_ptr<PlantableDefinition> PlantableDefinition;
        // For the list that owns the items.
        std::function<void(const std::shared_ptr<vallowyn::PlantableDefinition>&)> OnPlantPlanted;
        bool IsRecyclingPlantable = false;
    };

    static void Describe(Fields<PlantableOptionItemViewModel>& fields);

    void Set(const Data& data);
    // The item's plant button; the list that owns it acts on it.
    void AddPlantButtonClicked() {}

    StringProperty PlantableId;
    StringProperty PlantableName;
    StringProperty PlantableIcon;
    StringProperty UnlockLevel;
    StringProperty TileTypeIcon;
    BoolProperty IsUnlocked;
    ViewModelList<ProductViewModel> Products;

private:
    void Register(ServiceContainer& services) override;

    Owned<Cancellation> _disposable;
    IPlantableService* _plantables = nullptr;
    IContextualPlayerService* _player = nullptr;
    IAudioProducer* _audio = nullptr;
    ILocalizationService* _localization = nullptr;
    std::shared_ptr<vallowyn::PlantableDefinition> _definition;
    std::function<void(const std::shared_ptr<vallowyn::PlantableDefinition>&)> _onPlantPlanted;
};

using PlantableOptionItemView = View<PlantableOptionItemViewModel>;

} // namespace vallowyn
