#include "ui/shell/MinimumScreenScale.h"

#include <algorithm>

#include "base/reflect/Fields.h"
#include "engine/Engine.h"
#include "engine/world/Camera.h"

namespace vallowyn {

void MinimumScreenScale::Describe(Fields<MinimumScreenScale>& fields) {
    fields.Field("fromLensSize", &MinimumScreenScale::FromLensSize)
        .Field("toLensSize", &MinimumScreenScale::ToLensSize);
}

float MinimumScreenScale::ScaleAt(float lensSize) const {
    if (ToLensSize > 0 && lensSize > 0 && lensSize < ToLensSize) return lensSize / ToLensSize;
    if (FromLensSize <= 0) return 1;
    return std::max(1.0f, lensSize / FromLensSize);
}

void MinimumScreenScale::OnFirstRun() {
    _restScale = Object().LocalScale();
}

// The camera's lens changes only while a pinch or a focus moves it, so most frames set nothing.
void MinimumScreenScale::OnLateUpdate(float) {
    const Camera* camera = GetEngine().GetWorld().MainCamera();
    if (!camera || camera->OrthographicSize == _seenLensSize) return;
    _seenLensSize = camera->OrthographicSize;
    Object().SetLocalScale(_restScale * ScaleAt(_seenLensSize));
}

} // namespace vallowyn
