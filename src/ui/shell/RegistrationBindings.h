#pragma once

#include <string>

#include "ui/mvvm/PropertyBinding.h"
#include "ui/shell/ScreenEffects.h"

namespace vallowyn {

// Makes a tagged element the place of the HUD that its view model names.
class ScreenPositionTagBinding final : public PropertyBinding<ScreenItemType> {
public:
    static void Describe(Fields<ScreenPositionTagBinding>& fields);

private:
    void PropertyUpdated(ScreenItemType item) override;

    Handle<ScreenPositionTag> _screenPositionTag; // its object's own, unless the template names another
};

// Registers its object with the ISceneObjectMapper under each key that it is given. The earlier keys stay.
class RegisterToSceneObjectMapperBinding final : public PropertyBinding<std::string> {
private:
    void PropertyUpdated(const std::string& key) override;
};

} // namespace vallowyn
