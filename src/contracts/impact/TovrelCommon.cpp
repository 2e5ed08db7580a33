/*
 * Fetches the platform's pictures through the image loader and turns its localized texts to and
 * from JSON.
 */
#include "contracts/impact/TovrelCommon.h"

#include <utility>

#include "base/json/Serialization.h"
#include "contracts/backend/IExternalImageLoader.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

TovrelPicture FetchTovrelPicture(std::string url) {
    return ServiceLocator::Require<IExternalImageLoader>().ResolveTexture(std::move(url));
}

JsonValue TovrelPlatform::LocalizedString::ToJsonValue() const {
    // The qualification is needed, because the member of the same name hides the namespace's
    // function.
    return vallowyn::ToJsonValue(Texts);
}

TovrelPlatform::LocalizedString TovrelPlatform::LocalizedString::FromJsonValue(const JsonValue& json) {
    // A null becomes an empty text.
    if (json.IsNull()) return {};
    return {vallowyn::FromJsonValue<decltype(Texts)>(json)};
}

} // namespace vallowyn
