/*
 * Draws a text whose typesetting is worked out on demand and kept, and reveals it character by
 * character. Two results are cached apart: the unbounded natural size, for measuring, and the
 * layout for the last box asked for. A change of text or format has to go through
 * ForgetTypesetting, while a change of ink or of the visible count only repaints. Typewriter
 * listens to TextChanged, reads the typeset characters and raises the label's visible count as
 * time passes.
 */
#include "engine/canvas/Label.h"

#include "base/reflect/Fields.h"
#include "engine/Engine.h"

namespace vallowyn {
namespace {

// A rectangle that was sized by its text may come back a rounding error narrower, which must not break a line.
constexpr float Slack = 0.05f;

} // namespace

void Label::Describe(Fields<Label>& fields) {
    fields.Base<Graphic>()
        .Accessor("text", &Label::Text, &Label::SetText)
        .Setter("style", &Label::SetStyle)
        .Setter("material", &Label::SetMaterial);
}

Label::Label() : Graphic({.IsBackground = false, .ColorIsTint = false}), _format(TextStyle().Format) {}

void Label::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ForgetTypesetting();
    TextChanged.Raise();
}

TextStyle Label::Style() const {
    TextStyle style{_format, _ink};
    style.Ink.Fill = GetColor();
    return style;
}

void Label::SetStyle(const TextStyle& style) {
    _format = style.Format;
    // This replaces the outline that SetMaterial copied too, so whichever of the two is called
    // last decides it.
    _ink = style.Ink;
    SetColor(style.Ink.Fill);
    ForgetTypesetting();
}

void Label::SetFont(FontWeight weight) {
    if (std::exchange(_format.Weight, weight) != weight) ForgetTypesetting();
}

void Label::SetMaterial(MaterialPtr material) {
    _material = std::move(material);
    _ink.Outline = _material ? _material->GetFloat(Material::Thickness) : 0;
    if (_material) _ink.OutlineColor = _material->GetColor(Material::OutlineColor);
    Repaint();
}

void Label::SetVisibleCharacters(std::size_t count) {
    if (std::exchange(_visibleCharacters, count) != count) Repaint();
}

void Label::ForgetTypesetting() {
    _naturalSize.reset();
    _typesetBox.reset();
    Remeasure();
}

const TextLayout& Label::Typeset() const {
    return TypesetIn(Padded({{0, 0}, Object().Rect()->Size()}).Size());
}

const TextLayout& Label::TypesetIn(glm::vec2 box) const {
    // The box is compared before the slack is added, so asking twice for the same box typesets
    // once.
    if (std::exchange(_typesetBox, box) != box)
        _typeset = TextLayout(GetEngine().GetFonts(), _text, _format, glm::max(box, glm::vec2(0)) + Slack);
    return _typeset;
}

glm::vec2 Label::Measure(float width) const {
    return TextLayout(GetEngine().GetFonts(), _text, _format, {width, TextLayout::Unbounded}).Size();
}

float Label::NaturalWidth() const {
    if (!_naturalSize) _naturalSize = Measure(TextLayout::Unbounded);
    return _naturalSize->x;
}

float Label::NaturalHeight(float width) const {
    // NaturalWidth has to be called first, because it also fills _naturalSize, which the next line
    // reads. For a text 100 wide, a width of 99.96 still fits, since 99.96 + 0.05 is more than
    // 100.
    const bool fitsAsItIs = width + Slack >= NaturalWidth() || !_format.Wrap;
    return fitsAsItIs ? _naturalSize->y : Measure(width + Slack).y;
}

void Label::Paint(Painter& painter, const Rect& area) {
    TextInk ink = _ink;
    ink.Fill = GetColor().WithAlpha(1);
    const Rect box = Padded(area);
    TypesetIn(box.Size()).Draw(painter, box.Min, ink, _visibleCharacters);
}

void Typewriter::Describe(Fields<Typewriter>& fields) {
    fields.Field("secondsPerCharacter", &Typewriter::SecondsPerCharacter)
        .Field("punctuationPause", &Typewriter::PunctuationPause)
        .Field("onCharacter", &Typewriter::CharacterShown)
        .Field("onShown", &Typewriter::TextShown)
        .Command("Skip", &Typewriter::Skip);
}

void Typewriter::OnCreated() {
    _label = Object().GetComponent<Label>();
    _label->TextChanged.SubscribeAndReplay(*this, [this] { Restart(); });
}

void Typewriter::Restart() {
    _characters = _label->Typeset().Characters();
    _shown = 0;
    _secondsToNext = SecondsPerCharacter;
    // An empty text does not start typing, so OnUpdate reads no character of it and TextShown is
    // not raised.
    _isTyping = !_characters.empty();
    _label->SetVisibleCharacters(0);
}

void Typewriter::Skip() {
    if (!std::exchange(_isTyping, false)) return;
    _label->SetVisibleCharacters(TextLayout::AllCharacters);
    TextShown.Raise();
}

void Typewriter::OnUpdate(float deltaTime) {
    if (!_isTyping) return;
    _secondsToNext -= deltaTime;
    // One long frame may show several characters: at 0.03 seconds each, a first frame of 0.1
    // seconds shows three plain letters and leaves 0.02 to wait. A listener of CharacterShown may
    // skip or restart the typing, so the conditions are checked again each time round.
    while (_isTyping && _secondsToNext <= 0 && !IsDestroyed()) {
        const char32_t character = _characters[_shown++];
        const bool endsPhrase = std::u32string_view(U".,!?…").find(character) != std::u32string_view::npos;
        _secondsToNext += SecondsPerCharacter * (endsPhrase ? PunctuationPause : 1);
        _label->SetVisibleCharacters(_shown);
        CharacterShown.Raise(character);
        if (_shown == _characters.size()) Skip();
    }
}

} // namespace vallowyn
