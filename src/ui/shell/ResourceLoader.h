#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/ui/AnimalCardIcon.h"
#include "engine/canvas/Sprite.h"
#include "engine/templates/Template.h"

namespace vallowyn {

// The colours, as HTML texts, in which reward tiles write their amounts.
struct FontColorScriptable {
    static void Describe(Fields<FontColorScriptable>& fields);

    std::string FontColorDefault = "#8B6E34";
    std::string FontColorPlayerXP = "#B945DA";
};

// Lets a template hold those colours.
class FontColorAsset final : public Component, public FontColorScriptable {
public:
    static void Describe(Fields<FontColorAsset>& fields);
};

// Finds pictures and templates by the paths that data and code give. A path is only ever a key of the content
// catalog, which reads each thing once, so none reaches outside the pack.
class ResourceLoader {
public:
    static constexpr const char* DayIconPath = "UI/R6_UI_Assets/Icons/Day_Night/icon_day_large";
    static constexpr const char* NightIconPath = "UI/R6_UI_Assets/Icons/Day_Night/icon_night_large";
    static constexpr const char* DayIconSmallPath = "UI/R6_UI_Assets/Icons/Day_Night/icon_day_small";
    static constexpr const char* NightIconSmallPath = "UI/R6_UI_Assets/Icons/Day_Night/icon_night_small";
    static constexpr const char* DayNightIconSmallPath = "UI/R6_UI_Assets/Icons/Day_Night/icon_daynight_small";
    static constexpr const char* FontColorScriptablePath = "UI/FontColor";
    static constexpr const char* AnimalAbilityPlantableAutoReviveIcon =
        "AnimalAbilityIcons/icon-card-ability-automate.png";
    static constexpr const char* TaskIcon = "AnimalAbilityIcons/icon-task.png";
    static constexpr const char* PlayerXpImage = "ResourceIcons/icon-resource-small-xp.png";

    static std::string GetAnimalCardIcon(int index) { return AnimalCardIconPath(index); }

    explicit ResourceLoader(Engine& engine) : _engine(engine) {}

    // Both are empty when the path leads to nothing of that kind.
    Sprite GetSprite(std::string_view spritePath) const;
    Template TryGetObject(std::string_view objectPath) const;
    // The paths of the templates in a folder and below it, in their order.
    std::vector<std::string> KeysUnder(std::string_view folder) const;

    // The record that a template of data holds in its component of class Holder, or nothing when the path leads to no
    // such template. It is read from a copy, which goes at once.
    template <class Record, std::derived_from<Record> Holder>
    std::optional<Record> TryGetObjectWithType(std::string_view objectPath) const {
        const Template asset = TryGetObject(objectPath);
        if (!asset) return std::nullopt;
        GameObject& copy = asset.Instantiate();
        const Holder* holder = copy.GetComponent<Holder>();
        std::optional<Record> record = holder ? std::optional<Record>(*holder) : std::nullopt;
        copy.Destroy();
        return record;
    }

    FontColorScriptable GetFontColorScriptable() const;

private:
    Engine& _engine;
};

} // namespace vallowyn
