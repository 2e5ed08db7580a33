/*
 * Chooses a random step, turns it into a scenario command and runs it on the game. TakeStep rolls
 * once for the kind of step, a helper looks up its targets in the engine as they are now and
 * writes a command line, and Run executes that line and hands back the trace entry. Typing with no
 * field to tap falls back to tapping a target, and that to tapping a random point. The numbers
 * come from one generator, so an added or removed draw changes the steps that follow.
 */
#include <fmt/format.h>

#include "contracts/backend/IGameContextManager.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "drive/Commands.h"
#include "drive/MonkeyPlay.h"
#include "drive/Playthrough.h"
#include "drive/Targets.h"
#include "engine/controls/TextField.h"

namespace vallowyn::drive {
namespace {

// What a player types, and what a careless or mischievous one does: markup, a paste far too long, letters from
// other scripts and emoji, a broken escape.
const std::string Typed[] = {
    "Hello!",
    "<b>bold</b> <color=#ff0000>red</color> <size=400>big",
    "[b]tag[/b] {0} {name} %s %d %n \\n \\",
    "Grüße aus Köln, ça va? Ñandú – 日本語のテキスト – مرحبا – Привет",
    "🐿️🌳🍎👩‍👩‍👧‍👦🏳️‍🌈",
    std::string(600, 'W'),
    " ",
    "\"quoted\" 'single' `back` & &amp; </> <",
};

const char* const Keys[] = {"Backspace", "Delete", "Left", "Right", "Home", "End", "Enter", "Escape"};

// How long the window stays minimised: a glance at a message, a meal, a night, a weekend.
const double MinimisedSeconds[] = {1, 20, 300, 3600, 8 * 3600, 3 * 86400};

// Rounded to whole numbers: (412.6, 88.2) becomes "@413,88".
std::string At(glm::vec2 point) {
    return fmt::format("@{:.0f},{:.0f}", point.x, point.y);
}

bool IsBoardPiece(const GameObject& object) {
    return object.Path().find("Cell") != std::string::npos;
}

} // namespace

// False while a service or the context is missing, so it can be asked before the save has loaded.
// GetCurrentContext is reached only once there is a current context.
bool IsIslandShown() {
    const auto* scenes = Resolve<ISceneFlow>();
    auto* contexts = ServiceLocator::Get<IGameContextManager>();
    if (!scenes || !contexts || contexts->CurrentContext().empty()) return false;
    const auto& definition = contexts->GetCurrentContext().Definition();
    return definition && scenes->IsActiveScene(definition->Scene);
}

// The line is kept before it is parsed, so that Attempt names it even when the parsing or the
// command throws.
MonkeyStep MonkeyHands::Run(const std::string& line, bool pressed, const std::string& note) {
    _attempt = line;
    const Call call = ParseCall(line);
    call.Target->Run(_game, call.Words);
    return {note.empty() ? line : line + "  # " + note, pressed};
}

bool MonkeyHands::WantsRestart() {
    return _random.Below(100) < 2;
}

// The limits add up: a roll of 70 is past 63 but under 78, so it drags. Clearing the attempt first
// keeps an error in the search for a target from being blamed on the step before.
MonkeyStep MonkeyHands::TakeStep() {
    _attempt.clear();
    const int roll = _random.Below(100);
    if (roll < 55) return TapSomething();
    if (roll < 63) return TapAnywhere();
    if (roll < 78) return Drag();
    if (roll < 86) return Type();
    if (roll < 89) return Minimise();
    return LetTimePass();
}

MonkeyStep MonkeyHands::TapSomething() {
    const std::vector<GameObject*> pressable = FindPressable(_game.GetEngine());
    if (pressable.empty()) return TapAnywhere();
    const GameObject& target = *_random.Pick(pressable);
    // The command taps a point, not an object, so the path goes into the note to tell the reader
    // of the trace what was meant.
    return Run("tap " + At(*VisibleCenter(target)), true, target.Path());
}

MonkeyStep MonkeyHands::TapAnywhere() {
    const Rect area = _game.GetEngine().GetScreen().Area();
    const glm::vec2 point(_random.Between(area.Min.x, area.Max.x), _random.Between(area.Min.y, area.Max.y));
    return Run("tap " + At(point));
}

// Mostly a piece of the board onto another, as a merge is made; else from anywhere to anywhere, as a swipe or a pan.
MonkeyStep MonkeyHands::Drag() {
    std::vector<GameObject*> pieces = FindPressable(_game.GetEngine());
    std::erase_if(pieces, [](const GameObject* object) { return !IsBoardPiece(*object); });
    const Rect area = _game.GetEngine().GetScreen().Area();
    const auto anywhere = [&] {
        return glm::vec2(_random.Between(area.Min.x, area.Max.x), _random.Between(area.Min.y, area.Max.y));
    };
    // Two draws in three, given two pieces, try a merge. Both ends are picked from the same list,
    // so a piece can be dropped onto itself.
    if (pieces.size() >= 2 && _random.Below(3) > 0) {
        const GameObject& from = *_random.Pick(pieces);
        const GameObject& to = *_random.Pick(pieces);
        return Run(fmt::format("drag {} {}", At(*VisibleCenter(from)), At(*VisibleCenter(to))), true,
                   from.Name() + " onto " + to.Name());
    }
    // Drawn in two statements, so that the start comes before the end on every compiler and the
    // seed replays.
    const glm::vec2 from = anywhere();
    const glm::vec2 to = anywhere();
    return Run(fmt::format("drag {} {} {:.1f}", At(from), At(to), _random.Between(0.05F, 1.5F)));
}

// Into the field that has the keyboard; else a tap on a field gives it the keyboard first.
MonkeyStep MonkeyHands::Type() {
    Engine& engine = _game.GetEngine();
    // Without the keyboard this step only taps a field; the text waits for a later Type step.
    if (!engine.GetInput().WantsText()) {
        std::vector<GameObject*> fields = FindPressable(engine);
        std::erase_if(fields, [](const GameObject* object) { return !object->GetComponent<TextField>(); });
        if (fields.empty()) return TapSomething();
        const GameObject& field = *_random.Pick(fields);
        return Run("tap " + At(*VisibleCenter(field)), true, field.Path());
    }
    if (_random.Below(4) == 0) return Run(fmt::format("key {} {}", _random.Pick(Keys), _random.Between(1, 3)));
    const std::string& text = _random.Pick(Typed);
    std::string quoted;
    // Quotes and backslashes are escaped so that the text stays one quoted word of the command.
    for (const char letter : text) {
        if (letter == '"' || letter == '\\') quoted += '\\';
        quoted += letter;
    }
    // The full text is run, but the trace gets a short form: 600 letters show as the first 20 and
    // "...".
    Run("type \"" + quoted + "\"");
    return {fmt::format("type \"{}\"", text.size() > 60 ? text.substr(0, 20) + "..." : quoted)};
}

MonkeyStep MonkeyHands::Minimise() {
    return Run(fmt::format("minimise {:.0f}", _random.Pick(MinimisedSeconds)));
}

MonkeyStep MonkeyHands::LetTimePass() {
    return Run(fmt::format("wait {:.1f}",
                           _random.Below(4) == 0 ? _random.Between(10.0F, 120.0F) : _random.Between(0.2F, 3.0F)));
}

} // namespace vallowyn::drive
