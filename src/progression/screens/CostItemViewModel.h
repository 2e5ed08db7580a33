#pragma once

#include <string>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class ILocalizationService;

// The tile of a task's cost: the merge object asked for, and how many have come in.
class CostItemViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string Id; // the merge object's definition
        double Quantity = 0;
        double QuantityHeld = -1; // -1 where nothing is handed in
        std::string Image;
        int Level = 0;
        int RarityIndex = 0;
        float InBackpack = 1;
        bool SwapFont = false; // the texts of the task screens in place of a plain count
    };

    static void Describe(Fields<CostItemViewModel>& fields);

    void Set(const Data& data);
    void OpenMergeObjectChainForm();

    StringProperty Quantity;
    StringProperty Image;
    StringProperty Level;
    StringProperty TaskState;
    StringProperty QuantityFontColor;
    IntProperty RarityIndex;
    FloatProperty InBackpack{1};
    BoolProperty CanClaim;

private:
    void Register(ServiceContainer& services) override;

    IForms* _forms = nullptr;
    ILocalizationService* _texts = nullptr;
    Data _data;
};

} // namespace vallowyn
