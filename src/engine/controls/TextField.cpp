/*
 * Edits text at a caret and keeps the label, the caret and the scrolling in step with it. Typing
 * and deleting pass through Replace into SetText, which redraws before it raises the change. The
 * text is stored as UTF-8 but the caret counts code points, so positions are worked out on a
 * decoded copy. ShowCaret has to run again when the focus, the text, the caret or the size
 * changes.
 */
#include "engine/controls/TextField.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "base/reflect/Fields.h"
#include "base/text/Utf.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"

namespace vallowyn {
namespace {

constexpr char32_t Joiner = 0x200D;

// Accents, variation selectors, skin tones and whatever follows a joiner belong to the character before them.
bool ContinuesCharacter(const std::u32string& text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const auto within = [code = text[at]](char32_t first, char32_t last) { return code >= first && code <= last; };
    return text[at] == Joiner || text[at - 1] == Joiner || within(0x300, 0x36F) || within(0xFE00, 0xFE0F) ||
           within(0x1F3FB, 0x1F3FF);
}

std::size_t StepBack(const std::u32string& text, std::size_t at) {
    // With an e followed by U+0301, a caret at 2 steps to 1, finds the accent and goes on to 0, so
    // both code points count as one character.
    while (at > 0 && ContinuesCharacter(text, --at)) {
    }
    return at;
}

std::size_t StepOn(const std::u32string& text, std::size_t at) {
    while (at < text.size() && ContinuesCharacter(text, ++at)) {
    }
    return at;
}

} // namespace

void TextField::Describe(Fields<TextField>& fields) {
    fields.Base<Control>()
        .Accessor("text", &TextField::Text, &TextField::SetText)
        .Field("limit", &TextField::CharacterLimit)
        .Field("multiline", &TextField::IsMultiline)
        .Field("display", &TextField::Display)
        .Field("caret", &TextField::Caret)
        .Field("placeholder", &TextField::Placeholder)
        .Field("focusLook", &TextField::FocusLook)
        .Field("onChange", &TextField::ValueChanged)
        .Field("onSubmit", &TextField::Submitted)
        .Field("onFocus", &TextField::FocusGained)
        .Field("onBlur", &TextField::FocusLost);
}

void TextField::OnCreated() {
    if (Display) {
        TextStyle style = Display->Style();
        style.Format.Markup = false;
        style.Format.Wrap = IsMultiline;
        if (IsMultiline) style.Format.VerticalAlign = TextVerticalAlign::Top;
        Display->SetStyle(style);
    }
    ShowText();
    ShowCaret();
}

void TextField::OnDisabled() {
    Control::OnDisabled();
    if (IsFocused()) GetEngine().GetInput().SetFocus(nullptr);
}

void TextField::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ShowText();
    // The new text may be shorter, so the caret is clamped before listeners hear of the change.
    MoveCaret(_caret);
    ValueChanged.Raise(std::string(_text));
}

bool TextField::IsFocused() const {
    return GetEngine().GetInput().Focus() == this;
}

void TextField::Focus() {
    GetEngine().GetInput().SetFocus(this);
    // The size in bytes is never less than the number of code points, so MoveCaret clamps it to
    // the end.
    MoveCaret(_text.size());
}

void TextField::OnFocusLost() {
    // The input has changed its focus before this call, so IsFocused is already false and the
    // caret gets hidden.
    ShowCaret();
    FocusLost.Raise();
}

void TextField::OnPointerClick(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // Read before Focus changes it: the tap that gives the focus leaves the caret at the end, and
    // only later taps place it.
    const bool wasFocused = IsFocused();
    Focus();
    if (!wasFocused || !Display) return;
    if (const std::optional<glm::vec2> point = ScreenToLocal(Display->Object(), event.Position)) {
        const Rect area = Display->Object().Rect()->Area();
        // The area's y grows upward, while the text is measured down from its top: with the top at
        // 20, y = 15 is 5 down.
        MoveCaret(Display->Typeset().CharacterAt({point->x - area.Min.x, area.Max.y - point->y}));
    }
}

// A paste may hold anything, so control characters are dropped and the rest is cut to the room that is left.
void TextField::OnText(std::string_view typed) {
    std::u32string characters = DecodeUtf8(typed);
    // Must precede the filter below, which lets line breaks through.
    if (!IsMultiline) std::ranges::replace(characters, U'\n', U' ');
    std::erase_if(characters, [](char32_t code) { return (code < U' ' && code != U'\n') || code == 0x7F; });
    // A code point above U+FFFF takes two units. With a limit of 10 and 8 in use, 2 are left.
    // SetText ignores the limit, so the room could otherwise turn negative.
    if (CharacterLimit > 0)
        characters =
            DecodeUtf8(TruncateUtf16(EncodeUtf8(characters), std::max(CharacterLimit - Utf16Length(_text), 0)));
    Replace(_caret, _caret, characters);
}

void TextField::OnKey(InputKey key) {
    const std::u32string text = DecodeUtf8(_text);
    switch (key) {
    case InputKey::Backspace: return Replace(StepBack(text, _caret), _caret, {});
    case InputKey::Delete: return Replace(_caret, StepOn(text, _caret), {});
    case InputKey::Left: return MoveCaret(StepBack(text, _caret));
    case InputKey::Right: return MoveCaret(StepOn(text, _caret));
    case InputKey::Home: return MoveCaret(0);
    case InputKey::End: return MoveCaret(text.size());
    case InputKey::Escape: return GetEngine().GetInput().SetFocus(nullptr);
    case InputKey::Enter:
        if (IsMultiline) return OnText("\n");
        // The focus goes first, so FocusLost comes before Submitted, and a listener to Submitted
        // can focus the field again.
        GetEngine().GetInput().SetFocus(nullptr);
        return Submitted.Raise(std::string(_text));
    }
}

void TextField::Replace(std::size_t from, std::size_t to, std::u32string_view characters) {
    if (!IsInteractable()) return;
    const std::string edited = EncodeUtf8(DecodeUtf8(_text).replace(from, to - from, characters));
    // Set before SetText, which clamps it against the new text: 3 characters put in at 2 leave the
    // caret at 5.
    _caret = from + characters.size();
    SetText(edited);
}

void TextField::MoveCaret(std::size_t position) {
    _caret = std::min(position, DecodeUtf8(_text).size());
    if (IsActiveAndEnabled()) ShowCaret();
}

void TextField::ShowText() {
    if (Display) Display->SetText(_text);
    if (Placeholder) Placeholder->SetActive(_text.empty());
}

void TextField::ShowCaret() {
    constexpr double BlinkSeconds = 0.5;
    const bool isFocused = IsFocused();
    // Each redraw starts the blink afresh with the caret visible. Without focus, a timer left
    // running would turn the caret back on.
    _blinking.Cancel();
    if (FocusLook) FocusLook->SetActive(isFocused);
    if (!Caret || !Display) return;
    Caret->Object().SetActive(isFocused);
    RectTransform& display = *Display->Object().Rect();
    if (!isFocused) return display.SetAnchoredPosition({0, 0});

    const Rect place = Display->Typeset().Caret(_caret);
    Caret->SetAnchor({0, 1});
    Caret->SetHeight(Length::Of(place.Height()));
    Caret->SetAnchoredPosition({place.Min.x, -place.Min.y});
    // How far the caret sticks out at the right and the bottom. If its place ends at x = 230 and
    // it is 2 wide, a display 200 wide slides 32 to the left.
    const glm::vec2 hidden = glm::max(place.Max + glm::vec2(Caret->Size().x, 0) - display.Size(), glm::vec2(0));
    display.SetAnchoredPosition({-hidden.x, IsMultiline ? hidden.y : 0});

    const auto blink = [this] { Caret->Object().SetActive(!Caret->Object().IsActive()); };
    _blinking = Every(*this, BlinkSeconds, blink, FrameTime::Unscaled);
}

} // namespace vallowyn
