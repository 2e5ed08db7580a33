#pragma once

#include "merge/screens/MergeLayerViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// The board form's view. The form lives on while it is hidden, so its board and selection are kept.
class MergeLayerView final : public View<MergeLayerViewModel> {
public:
    MergeLayerView() { DoesDestroyOnClose = false; }
};

} // namespace vallowyn
