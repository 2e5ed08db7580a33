#pragma once

#include <optional>
#include <string>

#include "base/reactive/Event.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/Material.h"
#include "engine/text/TextLayout.h"

namespace vallowyn {

// A named look for text, from the theme.
struct TextStyle {
    TextFormat Format{.VerticalAlign = TextVerticalAlign::Middle};
    TextInk Ink;
};

// Shows a text inside its object's padding, in the graphic's colour.
class Label final : public Graphic {
public:
    static void Describe(Fields<Label>& fields);

    Label();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    // The style's fill is the graphic's colour.
    TextStyle Style() const;
    void SetStyle(const TextStyle& style);
    void SetFont(FontWeight weight);

    // A font material gives the text its outline, as the material's properties are at this moment.
    const MaterialPtr& GetMaterial() const { return _material; }
    void SetMaterial(MaterialPtr material);

    // Hides all but the first characters without moving any. A new text does not change this.
    void SetVisibleCharacters(std::size_t count);
    // The text as it is set in the rectangle now, with the origin at the top left of the padded area.
    const TextLayout& Typeset() const;

    float NaturalWidth() const override;
    float NaturalHeight(float width) const override;
    bool StopsPointer() const override { return false; }

    Event<> TextChanged;

private:
    void Paint(Painter& painter, const Rect& area) override;
    const TextLayout& TypesetIn(glm::vec2 box) const;
    glm::vec2 Measure(float width) const;
    void ForgetTypesetting();

    std::string _text;
    TextFormat _format;
    TextInk _ink;
    MaterialPtr _material;
    std::size_t _visibleCharacters = TextLayout::AllCharacters;

    mutable std::optional<glm::vec2> _naturalSize;
    mutable std::optional<glm::vec2> _typesetBox;
    mutable TextLayout _typeset;
};

// Types out its object's label letter by letter, and starts again whenever the text changes.
class Typewriter final : public Component {
public:
    static void Describe(Fields<Typewriter>& fields);

    bool IsTyping() const { return _isTyping; }
    // Shows the rest of the text at once.
    void Skip();

    float SecondsPerCharacter = 0.03f;
    // The pause after a comma or a sentence, in characters.
    float PunctuationPause = 6;

    Event<char32_t> CharacterShown;
    Event<> TextShown;

private:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;
    void Restart();

    Handle<Label> _label;
    std::u32string _characters;
    std::size_t _shown = 0;
    float _secondsToNext = 0;
    bool _isTyping = false;
};

} // namespace vallowyn
