#pragma once

#include <string>

#include "contracts/progression/AvatarModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// One speaker's portrait in a story dialog: whose it is, whether they are speaking, and where they stand.
class AvatarViewModel final : public ViewModelBase {
public:
    using Data = AvatarModel;

    static void Describe(Fields<AvatarViewModel>& fields) {
        fields.Base<ViewModelBase>()
            .Property("AvatarIcon", &AvatarViewModel::AvatarIcon)
            .Property("Speaking", &AvatarViewModel::Speaking)
            .Property("PositionIndex", &AvatarViewModel::PositionIndex);
    }

    void Set(const Data& data) {
        AvatarIcon.Set(data.AvatarIconPath);
        Speaking.Set(data.IsActiveSpeaker);
        PositionIndex.Set(data.PositionIndex);
    }

    StringProperty AvatarIcon;
    BoolProperty Speaking;
    IntProperty PositionIndex;
};

} // namespace vallowyn
