#pragma once

#include <string>

#include "engine/canvas/Label.h"
#include "engine/controls/Control.h"

namespace vallowyn {

// Lets the player type. What is typed is shown exactly as it is, never as markup.
class TextField final : public Control, public ITextHandler {
public:
    static void Describe(Fields<TextField>& fields);

    TextField() { PressScale = 1; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const;
    void Focus();

    // The most that the player may enter, in UTF-16 units, or 0 for no limit.
    int CharacterLimit = 0;
    // Lines wrap, and Enter starts a new one.
    bool IsMultiline = false;

    // Fills a masked parent, in which it slides to keep the caret in sight.
    Handle<Label> Display;
    // A child of the display.
    Handle<RectTransform> Caret;
    // Active while there is no text.
    Handle<GameObject> Placeholder;
    // Active while the field has the keyboard.
    Handle<GameObject> FocusLook;

    Event<std::string> ValueChanged;
    Event<std::string> Submitted;
    // The field has taken the keyboard, or has given it up.
    Event<> FocusGained;
    Event<> FocusLost;

    void OnPointerClick(const PointerEvent& event) override;
    void OnText(std::string_view typed) override;
    void OnKey(InputKey key) override;
    void OnFocusGained() override { FocusGained.Raise(); }
    void OnFocusLost() override;

private:
    void OnCreated() override;
    void OnDisabled() override;
    void OnRectChanged() override { ShowCaret(); }

    void Replace(std::size_t from, std::size_t to, std::u32string_view characters);
    void MoveCaret(std::size_t position);
    void ShowText();
    void ShowCaret();

    std::string _text;
    std::size_t _caret = 0; // in code points
    Subscription _blinking;
};

} // namespace vallowyn
