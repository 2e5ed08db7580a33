#pragma once

#include <string>

#include "base/async/Task.h"
#include "base/collections/OrderedMap.h"
#include "base/json/Json.h"
#include "base/reflect/Enum.h"
#include "engine/render/Picture.h"

namespace vallowyn {

template <class T>
class Fields;

VALLOWYN_ENUM(ImpactType, TreePlanting, OrangutanSaving);

// A picture on the tree platform's servers, downloaded once. It is null when the download fails.
using TovrelPicture = Task<PicturePtr>;
TovrelPicture FetchTovrelPicture(std::string url);

namespace TovrelPlatform {

VALLOWYN_ENUM(LocalizationCode, en_US);

// A text of the tree platform, by the code of its language.
struct LocalizedString {
    OrderedMap<std::string, std::string> Texts;

    // The English text, or none.
    std::string ToString() const { return Texts.ValueOr(EnumName(LocalizationCode::en_US)); }

    JsonValue ToJsonValue() const;
    static LocalizedString FromJsonValue(const JsonValue& json);
};

} // namespace TovrelPlatform

} // namespace vallowyn
