#pragma once

#include <string>
#include <utility>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// Whether a name in a list is the local player's own.
class SocialPlayerLabelViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<SocialPlayerLabelViewModel>& fields);

    void Set(const std::pair<bool, std::string>& label);

    BoolProperty IsYou;
    StringProperty PlayerName;
};

} // namespace vallowyn
