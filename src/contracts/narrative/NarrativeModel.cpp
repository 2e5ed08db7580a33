#include "contracts/narrative/NarrativeModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

// Both definitions and IsForceDisabled stay out of the save and must be set again after loading;
// until then Enabled() is false.
void NarrativeModel::Describe(Fields<NarrativeModel>& fields) {
    fields.Field("cid", &NarrativeModel::NarrativeChapterId)
        .Field("sid", &NarrativeModel::CurrentStepId)
        .Field("c", &NarrativeModel::IsCompleted)
        .Field("s", &NarrativeModel::IsStarted)
        .Field("IsResuming", &NarrativeModel::IsResuming);
}

} // namespace vallowyn
