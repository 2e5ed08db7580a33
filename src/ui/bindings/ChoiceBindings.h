// The bindings that choose one of several looks by a value: three ways to choose, times the looks.
//
//     <ImageIndexBinding path="RarityIndex" values="flat-stone, flat-water, flat-berry"/>
//     <FontColorBooleanBinding path="CanAfford" whenTrue="ink" whenFalse="alert"/>
//     <ImageStateBinding path="ButtonState" table="Selected: button-gold, Active: button-leaf"/>
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/bindings/TargetBinding.h"
#include "ui/bindings/UIState.h"

namespace vallowyn {

// A look says what is set, and on what.
template <class On>
struct SpriteLook {
    using Target = On;
    using Value = Sprite;
    static void Apply(On& target, const Sprite& sprite) { target.SetSprite(sprite); }
};

template <class On>
struct ColorLook {
    using Target = On;
    using Value = Color;
    static void Apply(On& target, Color color) { target.SetColor(color); }
};

struct FontLook {
    using Target = Label;
    using Value = FontWeight;
    static void Apply(Label& label, FontWeight font) { label.SetFont(font); }
};

struct SharedMaterialLook {
    using Target = Label;
    using Value = MaterialPtr;
    static void Apply(Label& label, const MaterialPtr& material) { label.SetMaterial(material); }
};

// The label gets a copy, which can be changed without touching any other text.
struct OwnMaterialLook {
    using Target = Label;
    using Value = MaterialPtr;
    static void Apply(Label& label, const MaterialPtr& material) {
        label.SetMaterial(material ? std::make_shared<Material>(*material) : nullptr);
    }
};

// A font, a colour and a material together. It is its own value.
struct FontTheme {
    using Target = Label;
    using Value = FontTheme;

    static void Describe(Fields<FontTheme>& fields) {
        fields.Field("font", &FontTheme::Font).Field("color", &FontTheme::Ink).Field("material", &FontTheme::Finish);
    }

    static void Apply(Label& label, const FontTheme& theme) {
        label.SetFont(theme.Font);
        label.SetColor(theme.Ink);
        label.SetMaterial(theme.Finish);
    }

    FontWeight Font = FontWeight::Bold;
    Color Ink;
    MaterialPtr Finish;
};

// Shows one look for true and another for false.
template <class Look>
class PairBinding final : public TargetBinding<typename Look::Target, bool> {
public:
    static void Describe(Fields<PairBinding>& fields) {
        fields.template Base<TargetBinding<typename Look::Target, bool>>()
            .Field("whenTrue", &PairBinding::WhenTrue)
            .Field("whenFalse", &PairBinding::WhenFalse)
            .Field("inverted", &PairBinding::Inverted);
    }

    typename Look::Value WhenTrue{};
    typename Look::Value WhenFalse{};
    bool Inverted = false;

private:
    void Show(typename Look::Target& target, bool value) override {
        Look::Apply(target, value != Inverted ? WhenTrue : WhenFalse);
    }
};

// What an index that the list does not have shows.
enum class OutOfRange { First, Nearest, NoChange };

// Shows the look at an index of a list.
template <class Look, OutOfRange Rule>
class IndexBinding final : public TargetBinding<typename Look::Target, int> {
public:
    static void Describe(Fields<IndexBinding>& fields) {
        fields.template Base<TargetBinding<typename Look::Target, int>>().Field("values", &IndexBinding::Values);
    }

    std::vector<typename Look::Value> Values;

private:
    void Show(typename Look::Target& target, int index) override {
        if (Values.empty()) return;
        const int nearest = std::clamp(index, 0, static_cast<int>(Values.size()) - 1);
        if (nearest == index || Rule == OutOfRange::Nearest) {
            Look::Apply(target, Values[nearest]);
        } else if (Rule == OutOfRange::First) {
            Look::Apply(target, Values.front());
        }
    }
};

// Shows the look under exactly that key of a table. Any other key changes nothing, or with `clearOthers` shows the
// empty look (no picture, no colour): a list lends its row views again, and a look would stay from an earlier key.
template <class Look, class Key = std::string>
class TableBinding final : public TargetBinding<typename Look::Target, Key> {
public:
    static void Describe(Fields<TableBinding>& fields) {
        fields.template Base<TargetBinding<typename Look::Target, Key>>()
            .Field("table", &TableBinding::Table)
            .Field("clearOthers", &TableBinding::ClearOthers);
    }

    OrderedMap<Key, typename Look::Value> Table;
    bool ClearOthers = false;

private:
    void Show(typename Look::Target& target, typename PropertyBinding<Key>::Parameter key) override {
        if (const auto* value = Table.Find(key)) {
            Look::Apply(target, *value);
        } else if (ClearOthers) {
            Look::Apply(target, typename Look::Value{});
        }
    }
};

using AlternatingImageBinding = PairBinding<SpriteLook<Image>>;
using ImageIndexBinding = IndexBinding<SpriteLook<Image>, OutOfRange::First>;
using SpriteRendererIndexBinding = IndexBinding<SpriteLook<SpriteRenderer>, OutOfRange::First>;
using ImageStringStateBinding = TableBinding<SpriteLook<Image>>;
using ImageStateBinding = TableBinding<SpriteLook<Image>, UIState>;

using ImageColourBooleanBinding = PairBinding<ColorLook<Image>>;
using FontColorBooleanBinding = PairBinding<ColorLook<Label>>;
using BooleanFontColorBinding = FontColorBooleanBinding;
using ColourIndexBinding = IndexBinding<ColorLook<Graphic>, OutOfRange::NoChange>;
using FontColourIndexBinding = IndexBinding<ColorLook<Graphic>, OutOfRange::First>;
using ImageColourIndexBinding = IndexBinding<ColorLook<Image>, OutOfRange::First>;
using FontColorStateBinding = TableBinding<ColorLook<Label>>;

using FontAssetIndexBinding = IndexBinding<FontLook, OutOfRange::Nearest>;
using FontAssetStateBinding = TableBinding<FontLook>;
using FontMaterialBooleanBinding = PairBinding<OwnMaterialLook>;
using FontAssetMaterialIndexBinding = IndexBinding<OwnMaterialLook, OutOfRange::Nearest>;
using FontMaterialStateBinding = TableBinding<SharedMaterialLook>;
using BooleanFontThemeBinding = PairBinding<FontTheme>;

} // namespace vallowyn
