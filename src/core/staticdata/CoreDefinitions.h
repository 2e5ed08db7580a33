#pragma once

#include <string>

#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// How a tag is shown to the player.
struct TagDefinition : StaticDataDefinition {
    std::string Name; // a localization key
    std::string Description;
    std::string Icon;
    std::string ColourHex;
    bool Displayable = false;

    static void Describe(Fields<TagDefinition>& fields);
};

// A text, which may hold the places {0}, {1} and so on, and its key.
struct LocalizationItem : StaticDataItem {
    std::string Id;
    std::string Content;

    static void Describe(Fields<LocalizationItem>& fields);
};

// The texts of one language, by key.
struct LocalizationDefinition : ItemizedStaticDataDefinition<LocalizationItem> {};

// A name that the data uses for a piece of art, and the asset that it stands for.
struct ContentResolutionItem : StaticDataItem {
    std::string Id;
    std::string Content;

    static void Describe(Fields<ContentResolutionItem>& fields);
};

// Every name of the data for a piece of art, with its asset.
struct ContentResolutionDefinition : ItemizedStaticDataDefinition<ContentResolutionItem> {};

// An arithmetic expression over named parameters.
struct FormulaDefinition : StaticDataDefinition {
    std::string Formula;

    static void Describe(Fields<FormulaDefinition>& fields);
};

// A formula that belongs to one generator.
struct GeneratorFormulaDefinition : FormulaDefinition {
    std::string GeneratorId;

    static void Describe(Fields<GeneratorFormulaDefinition>& fields);
};

} // namespace vallowyn
