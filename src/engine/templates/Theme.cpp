/*
 * Turns a theme's elements into colours, skins, text styles and materials, and reads the single
 * attributes that templates write on boxes and labels. An attribute goes from Apply to Read, which
 * finds a reader by name in a table and hands it a Words cursor; the reader takes words off that
 * in order. Elements are read in the order they are written, so a name has to stand above its
 * first use. A ValueError met while the theme is built becomes a TemplateError with the
 * attribute's place. Once built, the theme remembers colours, fills and radii by their text, so
 * even const calls change its state.
 */
#include "engine/templates/Theme.h"

#include <fmt/format.h>

#include "base/reflect/ValueRef.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "engine/content/ContentCatalog.h"
#include "engine/templates/TemplateElement.h"
#include "engine/templates/ValueForms.h"

namespace vallowyn {
namespace {

// The words of one attribute, read in turn where they stand: every copy of a template reads its looks anew.
class Words {
public:
    // The text is viewed, not copied, so it has to outlive the cursor. `_rest` shrinks as words
    // are taken, while `_text` stays whole for Rest and for messages.
    Words(const Theme& theme, std::string_view text) : _theme(theme), _text(text), _rest(text) {}

    // Blanks at the end do not count as more, so "ink " passes where "ink" does.
    bool HasMore() const { return _rest.find_first_not_of(' ') != _rest.npos; }
    float Number() { return ReadNumber(Next()); }
    // The braces matter: they fix the order of the two reads, so that the first word is x. Between
    // parentheses either could come first.
    glm::vec2 Offset() { return {Number(), Number()}; }
    // Takes a single word, so a colour and its opacity are written without a blank between them:
    // "ink/40".
    Color Paint() { return _theme.GetColor(Next()); }
    bool Flag() { return Choice<bool>({{"true", true}, {"false", false}}); }

    // Gives the whole text, even if words were already taken, and counts all of it as read.
    // Readers that parse the text themselves pass Read's check for surplus words this way.
    std::string_view Rest() {
        _rest = {};
        return _text;
    }

    // Names are gathered only as the search passes them, so a match on the first choice allocates
    // nothing, and a failure has the full list for its message.
    template <class T>
    T Choice(std::initializer_list<std::pair<std::string_view, T>> choices) {
        const std::string_view word = Next();
        std::vector<std::string_view> names;
        for (const auto& [name, value] : choices) {
            if (name == word) return value;
            names.push_back(name);
        }
        throw ValueError(fmt::format("'{}' is none of {}.", word, Join(names, ", ")));
    }

private:
    std::string_view Next() {
        const std::string_view word = TakeWord(_rest);
        if (word.empty()) throw ValueError(fmt::format("Something is missing from '{}'.", _text));
        return word;
    }

    const Theme& _theme;
    std::string_view _text;
    std::string_view _rest;
};

// Plain function pointers, to which lambdas without captures convert. The transparent comparison
// lets a string_view be looked up without making a string.
template <class Style>
using Readers = std::map<std::string, void (*)(Style&, Words&), std::less<>>;

void ReadFill(BoxStyle& box, Words& words) {
    using enum GradientKind;
    box.Fill = words.Paint();
    // With one colour the second is cleared and not left alone, or a skin would keep the gradient
    // of the one it is `like`. "ink sky across" gives Fill ink, FillTo sky and a horizontal
    // gradient; "ink" alone gives no FillTo and Vertical.
    box.FillTo = words.HasMore() ? std::optional(words.Paint()) : std::nullopt;
    box.Gradient = Vertical;
    if (words.HasMore())
        box.Gradient = words.Choice<GradientKind>({{"down", Vertical}, {"across", Horizontal}, {"radial", Radial}});
}

void ReadRadius(BoxStyle& box, Words& words) {
    constexpr float FullyRound = 10000;
    const std::string_view text = words.Rest();
    // The word has to be tested before the numbers are read, since ReadCorners throws for it.
    box.Radii = text == "round" ? glm::vec4(FullyRound) : ReadCorners(text);
}

// "width colour", or just "0" for none.
void ReadStroke(float& width, Color& color, Words& words) {
    width = words.Number();
    // "0" leaves the colour as it was. In "0 ink" the colour is still read, or Read would refuse
    // it as surplus; "2" alone throws, because a visible stroke needs its colour.
    if (width != 0 || words.HasMore()) color = words.Paint();
}

// All four words are needed: "0 4 12 ink/30" is an offset of (0, 4), a blur of 12 and a colour.
void ReadBoxShadow(BoxStyle& box, Words& words) {
    box.ShadowOffset = words.Offset();
    box.ShadowBlur = words.Number();
    box.ShadowColor = words.Paint();
}

// Unlike a box's shadow this has no blur, so it takes three words: "0 2 ink/50".
void ReadTextShadow(TextStyle& style, Words& words) {
    style.Ink.ShadowOffset = words.Offset();
    style.Ink.ShadowColor = words.Paint();
}

void ReadFont(TextStyle& style, Words& words) {
    using enum FontWeight;
    style.Format.Weight = words.Choice<FontWeight>({{"bold", Bold}, {"medium", Medium}, {"regular", Regular}});
}

void ReadAlign(TextStyle& style, Words& words) {
    // Doubling the fractions and cutting them to whole numbers gives indices from 0 to 2.
    // "top-left" is (0, 1), so (0, 2): Left and Top. "0.75 0.25" is (1.5, 0.5), so (1, 0): Center
    // and Bottom.
    const glm::ivec2 halves = ReadPoint(words.Rest()) * 2.0f;
    constexpr TextAlign Across[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    constexpr TextVerticalAlign Up[] = {TextVerticalAlign::Bottom, TextVerticalAlign::Middle, TextVerticalAlign::Top};
    // Fractions may be written outside 0 to 1, so the index is held inside the array here.
    style.Format.Align = Across[std::clamp(halves.x, 0, 2)];
    style.Format.VerticalAlign = Up[std::clamp(halves.y, 0, 2)];
}

// The keys are also what BoxAttributes reports, so a reader added here is known there at once.
const Readers<BoxStyle> BoxReaders = {
    {"fill", ReadFill},
    {"radius", ReadRadius},
    {"border", [](BoxStyle& box, Words& words) { ReadStroke(box.Border, box.BorderColor, words); }},
    {"lip", [](BoxStyle& box, Words& words) { ReadStroke(box.Lip, box.LipColor, words); }},
    {"shadow", ReadBoxShadow},
};

// "shadow" stands in both tables with different forms; the type of the style decides which is
// meant.
const Readers<TextStyle> TextReaders = {
    {"font", ReadFont},
    {"fontSize", [](TextStyle& style, Words& words) { style.Format.Size = words.Number(); }},
    {"minFontSize", [](TextStyle& style, Words& words) { style.Format.MinSize = words.Number(); }},
    {"lineSpacing", [](TextStyle& style, Words& words) { style.Format.LineSpacing = words.Number(); }},
    {"align", ReadAlign},
    {"wrap", [](TextStyle& style, Words& words) { style.Format.Wrap = words.Flag(); }},
    {"ellipsis", [](TextStyle& style, Words& words) { style.Format.Ellipsis = words.Flag(); }},
    {"markup", [](TextStyle& style, Words& words) { style.Format.Markup = words.Flag(); }},
    {"color", [](TextStyle& style, Words& words) { style.Ink.Fill = words.Paint(); }},
    {"outline", [](TextStyle& style, Words& words) { ReadStroke(style.Ink.Outline, style.Ink.OutlineColor, words); }},
    {"shadow", ReadTextShadow},
};

// The result refers into the map, so it holds only while that entry does. `kind` serves the
// message alone.
template <class Map>
const auto& Lookup(const Map& map, std::string_view kind, std::string_view name) {
    const auto found = map.find(name);
    if (found == map.end()) throw ValueError(fmt::format("There is no {} '{}'.", kind, name));
    return found->second;
}

template <class Style>
void Read(const Readers<Style>& readers, Style& style, std::string_view attribute, Words words) {
    Lookup(readers, "attribute", attribute)(style, words);
    // Checked here for every reader, so none has to do it: "bold medium" is refused for a font.
    // The style has already been changed by then, so after a throw it should not be relied on.
    if (words.HasMore()) throw ValueError(fmt::format("'{}' is more than '{}' takes.", words.Rest(), attribute));
}

// The names come out sorted, as the map holds them.
template <class Style>
std::vector<std::string> NamesOf(const Readers<Style>& readers) {
    std::vector<std::string> names;
    for (const auto& [name, reader] : readers) names.push_back(name);
    return names;
}

template <class Visit>
void ForEachAttribute(const TemplateElement& element, Visit visit) {
    for (const TemplateAttribute& attribute : element.Attributes) {
        try {
            visit(attribute.Name, attribute.Text);
        } catch (const ValueError& error) {
            // The readers know only the text; the place in the file is added here.
            throw TemplateError(attribute.Where, error.what());
        }
    }
}

} // namespace

Theme::Theme(const TemplateElement& source, ContentCatalog& content) {
    // The smallest size has to be known before any <Text> is read, since Apply measures each
    // style's sizes against it.
    ForEachAttribute(source, [&](const std::string& name, const std::string& text) {
        if (name != "smallestFontSize") throw ValueError(fmt::format("A theme has no attribute '{}'.", name));
        _smallestFontSize = Words(*this, text).Number();
    });
    // One pass from top to bottom: a skin finds only the colours and skins above it. A colour
    // named twice keeps the later value, but what was read in between keeps the earlier one.
    for (const TemplateElement& element : source.Children) {
        if (element.Tag == "Colors")
            ForEachAttribute(element, [&](auto& name, auto& text) { _colors.insert_or_assign(name, GetColor(text)); });
        else if (element.Tag == "Skin")
            DefineStyle(element, _skins);
        else if (element.Tag == "Text")
            DefineStyle(element, _textStyles);
        else if (element.Tag == "Material")
            DefineMaterial(element, content);
        else
            throw TemplateError(element.Where, "A theme holds <Colors>, <Skin>, <Text> and <Material>.");
    }
    // Only now may readings be remembered. Before this a name could still be given another value,
    // and a remembered text would go on giving the old one.
    _isWhole = true;
}

template <class Style>
void Theme::DefineStyle(const TemplateElement& element, ByName<Style>& styles) const {
    // Two passes, so that `like` lays the base wherever it stands among the attributes. In a
    // single pass a `like` written last would wipe out what came before it.
    Style style;
    ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name == "like") style = Lookup(styles, "style", text);
    });
    ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name != "name" && name != "like") Apply(style, name, text);
    });
    // Stored last, so a style may be `like` an earlier one of its own name and then replace it.
    // The base was copied, so styles made from it earlier do not change.
    styles[element.Require("name").Text] = style;
}

// A property is a number, a picture or a colour, whichever its text turns out to be.
void Theme::DefineMaterial(const TemplateElement& element, ContentCatalog& content) {
    const TemplateAttribute* shader = element.Find("shader");
    const auto material = std::make_shared<Material>(element.Require("name").Text, shader ? shader->Text : "");
    ForEachAttribute(element, [&](const std::string& name, const std::string& text) {
        if (name == "name" || name == "shader") return;
        // The order decides between meanings: a picture wins over a colour of the same name, and
        // text that is neither number nor picture has to be a colour or it throws.
        if (const std::optional<float> number = ParseFloat(text))
            material->SetFloat(name, *number);
        else if (content.Contains(ContentKind::Picture, text))
            material->SetPicture(name, content.GetPicture(text));
        else
            material->SetColor(name, GetColor(text));
    });
    _materials[material->Name()] = material;
}

Color Theme::GetColor(std::string_view text) const {
    if (!_isWhole) return ReadColor(text);
    // Only successes are remembered: a wrong text throws in ReadColor before it is stored, and so
    // throws again each time.
    if (const auto known = _readColors.find(text); known != _readColors.end()) return known->second;
    const Color color = ReadColor(text);
    _readColors.emplace(text, color);
    return color;
}

Color Theme::ReadColor(std::string_view text) const {
    // Splits at the last slash: "ink/40" is the colour "ink" with 40 / 100 = 0.4 for its alpha.
    // Going back through GetColor remembers the bare name as well.
    if (const std::size_t slash = text.rfind('/'); slash != text.npos)
        return GetColor(text.substr(0, slash)).WithAlpha(ReadNumber(text.substr(slash + 1)) / 100);
    // The theme's names come first, so a theme may give an HTML name such as "red" its own shade.
    // Text that is neither ends in Lookup, which throws.
    const std::optional<Color> plain = _colors.contains(text) ? std::nullopt : Color::Parse(text);
    return plain ? *plain : Lookup(_colors, "colour", text);
}

TextStyle Theme::GetTextStyle(std::string_view name) const {
    return Lookup(_textStyles, "text style", name);
}

MaterialPtr Theme::GetMaterial(std::string_view name) const {
    return Lookup(_materials, "material", name);
}

Sprite Theme::FindSkin(std::string_view name) const {
    const auto found = _skins.find(name);
    // The sprite is given the map's own key, which lives as long as the entry, and not the
    // caller's view.
    return found == _skins.end() ? Sprite() : Sprite(found->first, found->second);
}

TextStyle Theme::DefaultTextStyle() const {
    // The style named "body" is the one that labels start from; a theme may do without it.
    return _textStyles.contains("body") ? GetTextStyle("body") : TextStyle();
}

std::vector<std::string> Theme::BoxAttributes() {
    return NamesOf(BoxReaders);
}

std::vector<std::string> Theme::TextAttributes() {
    return NamesOf(TextReaders);
}

// Nearly every box of a screen is filled and rounded, so those two are read once for each text. Each sets all that it
// sets whatever the box held, so the box read from nothing gives the same.
void Theme::Apply(BoxStyle& box, std::string_view attribute, std::string_view text) const {
    const bool isFill = attribute == "fill";
    // While the theme is being built, and for the attributes that are not remembered, the text is
    // read straight into the caller's box.
    if (!_isWhole || (!isFill && attribute != "radius")) return Read(BoxReaders, box, attribute, Words(*this, text));

    ByName<BoxStyle>& known = isFill ? _readFills : _readRadii;
    auto read = known.find(text);
    if (read == known.end()) {
        // Read into a fresh box, so that nothing of the caller's box is remembered. If the text is
        // wrong this throws before anything is stored.
        BoxStyle alone;
        Read(BoxReaders, alone, attribute, Words(*this, text));
        read = known.emplace(text, alone).first;
    }
    // Only the attribute's own fields are copied; taking the whole remembered box would wipe the
    // caller's border, lip and shadow.
    if (isFill) {
        box.Fill = read->second.Fill;
        box.FillTo = read->second.FillTo;
        box.Gradient = read->second.Gradient;
    } else {
        box.Radii = read->second.Radii;
    }
}

void Theme::Apply(TextStyle& style, std::string_view attribute, std::string_view text) const {
    Read(TextReaders, style, attribute, Words(*this, text));
    // For other attributes this value goes unused. With a smallest size of 14, "14" passes and
    // "12" throws, for either of the two sizes.
    const float size = attribute == "fontSize" ? style.Format.Size : style.Format.MinSize;
    if ((attribute == "fontSize" || attribute == "minFontSize") && size < _smallestFontSize)
        throw ValueError(fmt::format("Text of {} is smaller than the theme's smallest, {}, which still reads in a "
                                     "window of the usual size.",
                                     size, _smallestFontSize));
}

} // namespace vallowyn
