/*
 * Passes a name and a flag for whether it is the local player's from one pair to the two
 * properties that a template binds.
 */
#include "social/screens/SocialPlayerLabelViewModel.h"

namespace vallowyn {

void SocialPlayerLabelViewModel::Describe(Fields<SocialPlayerLabelViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("IsYou", &SocialPlayerLabelViewModel::IsYou)
        .Property("PlayerName", &SocialPlayerLabelViewModel::PlayerName);
}

void SocialPlayerLabelViewModel::Set(const std::pair<bool, std::string>& label) {
    IsYou.Set(label.first);
    PlayerName.Set(label.second);
}

} // namespace vallowyn
