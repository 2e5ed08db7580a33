/*
 * Passes bound values on to registries: a HUD place goes through a ScreenPositionTag, a key goes
 * to the ISceneObjectMapper together with the object.
 */
#include "ui/shell/RegistrationBindings.h"

#include "contracts/ui/ISceneObjectMapper.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

void ScreenPositionTagBinding::Describe(Fields<ScreenPositionTagBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("screenPositionTag", &ScreenPositionTagBinding::_screenPositionTag);
}

void ScreenPositionTagBinding::PropertyUpdated(ScreenItemType item) {
    // The tag is found or made at the first value, then reused.
    if (!_screenPositionTag) _screenPositionTag = Object().GetOrAddComponent<ScreenPositionTag>();
    _screenPositionTag->UpdateItem(item);
}

void RegisterToSceneObjectMapperBinding::PropertyUpdated(const std::string& key) {
    ServiceLocator::Require<ISceneObjectMapper>().Register(key, Object());
}

} // namespace vallowyn
