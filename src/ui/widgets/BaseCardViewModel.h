#pragma once

#include <string>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// What every card of something just received knows: the id of the thing.
struct BaseCardViewModelData {
    std::string Id;
};

// The base of the cards that show one thing the player has just received, with its icon. Each kind of card fills its
// own look in SetLayout, which every Set ends in.
template <std::derived_from<BaseCardViewModelData> T>
class BaseCardViewModel : public UiViewModel {
public:
    static void Describe(Fields<BaseCardViewModel>& fields) {
        fields.template Base<UiViewModel>().Property("CardIconPath", &BaseCardViewModel::CardIconPath);
    }

    virtual void Set(const T& data) {
        _data = data;
        SetLayout();
    }

    StringProperty CardIconPath;

protected:
    virtual void SetLayout() {}
    void SetCardIcon(const std::string& iconPath) { CardIconPath.Set(iconPath); }

    T _data;
};

} // namespace vallowyn
