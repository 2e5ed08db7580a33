/*
 * Lists the fields of the tree acknowledgements and of the ladder progress under the names they
 * are stored by.
 */
#include "base/reflect/Fields.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/impact/ITovrelService.h"

namespace vallowyn {

void TovrelModel::Describe(Fields<TovrelModel>& fields) {
    // Another key here would no longer find acknowledgements already saved.
    fields.Field("LastUpdateAcknowledgements", &TovrelModel::LastUpdateAcknowledgements);
}

void TovrelRewardLadderModel::Describe(Fields<TovrelRewardLadderModel>& fields) {
    fields.Field("level", &TovrelRewardLadderModel::Level)
        .Field("levelsCompleted", &TovrelRewardLadderModel::LevelsCompleted);
}

} // namespace vallowyn
