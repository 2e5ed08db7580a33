/*
 * Turns the words of a script's line into pointer, wheel and keyboard events on the engine's
 * input, and steps frames after them so that the game meets each stage of a gesture. Positions
 * stay in canvas units until an event is sent. The first finger's place is kept in the playthrough
 * between commands, so press, move and release can be separate lines, and tap and drag are built
 * from them. Whatever cannot be done is thrown as a Failure.
 */
#include <fmt/format.h>

#include "base/math/Rounding.h"
#include "base/text/Strings.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"

namespace vallowyn::drive {
namespace {

constexpr int FirstFinger = 0;
constexpr int SecondFinger = 1;
// These come on top of the frame that Press steps, so a tap holds the finger down for four frames.
constexpr int TapFrames = 3;
constexpr double StrokeSeconds = 0.3;
// Canvas units from the middle to each finger where a pinch is widest.
constexpr float PinchReach = 200;

// Like a player, a script lets what is sliding in come to rest, but does not wait for ever on what keeps bobbing.
constexpr float RestingSpeed = 0.5f; // units a frame
constexpr int MostFramesToRest = 60;

// A press has to land on the object, so covered ones do not count; pointing only needs its place,
// covered or not.
enum class Aim { ToPress, ToPointAt };

glm::vec2 ToPixel(Playthrough& game, glm::vec2 position) {
    return game.GetEngine().GetScreen().ToPixels() * position;
}

// Drops the first character unread, the @ or + that the callers have checked: "@120,80" gives
// (120, 80).
glm::vec2 ToPair(std::string_view word) {
    const std::vector<std::string> parts = Split(word.substr(1), ',');
    if (parts.size() != 2) throw Failure(fmt::format("\"{}\" is not a pair of numbers", word));
    return {ToNumber(parts[0]), ToNumber(parts[1])};
}

// The middle of the one object that the target names, or else what is wrong.
std::variant<glm::vec2, std::string> TryLocate(Engine& engine, const std::string& target, Aim aim) {
    std::vector<GameObject*> objects = FindShown(engine, target);
    if (objects.empty()) return ExplainAbsence(engine, target);

    // One free object among several of the same name is what a player could tap, so the covered
    // ones drop out. Only when all are covered is the cover itself the answer.
    if (aim == Aim::ToPress) {
        const auto cover = [](const GameObject* object) { return FindCover(*object, *VisibleCenter(*object)); };
        if (std::ranges::all_of(objects, [&](auto* object) { return cover(object).has_value(); }))
            return *cover(objects.back());
        // At least one object is left, since not all were covered; so the lines below can read the
        // first, and the second when there is more than one.
        std::erase_if(objects, [&](auto* object) { return cover(object).has_value(); });
    }
    if (objects.size() == 1) return *VisibleCenter(*objects[0]);
    return fmt::format("\"{}\" could be {} or {}; name a parent or add [0]", target, objects[0]->Path(),
                       objects[1]->Path());
}

// A point is taken as it stands, with no wait and no check for a cover. A named target is looked
// up again until it is there, unambiguous and at rest.
glm::vec2 Locate(Playthrough& game, const std::string& target, Aim aim) {
    if (target.starts_with('@')) return ToPair(target);

    std::optional<glm::vec2> last;
    int framesMoving = 0;
    game.Await([&]() -> std::optional<std::string> {
        const auto found = TryLocate(game.GetEngine(), target, aim);
        if (const auto* problem = std::get_if<std::string>(&found)) return *problem;
        const std::optional<glm::vec2> before = std::exchange(last, std::get<glm::vec2>(found));
        // The first look has nothing to compare with, so rest takes at least two. A shift of 0.3
        // units between looks counts as rest, one of 2 units does not; the 61st look that finds no
        // rest settles for the place it found.
        if ((before && glm::distance(*before, *last) < RestingSpeed) || ++framesMoving > MostFramesToRest)
            return std::nullopt;
        return fmt::format("\"{}\" is still moving", target);
    });
    // Set by now: both ways out of the wait come after a place was found.
    return *last;
}

glm::vec2 HeldFinger(const Playthrough& game) {
    if (!game.HeldFinger) throw Failure("no finger is down");
    return *game.HeldFinger;
}

// Calls `place` before each frame of a stroke, with the share of it that is then done.
void Stroke(Playthrough& game, double seconds, const std::function<void(float)>& place) {
    // At least one frame, so that a stroke of zero seconds still arrives. Four frames give the
    // shares 0.25, 0.5, 0.75 and 1.
    const int frames = std::max(1, RoundToInt(seconds / Playthrough::FrameSeconds));
    for (int frame = 1; frame <= frames; ++frame) {
        place(float(frame) / float(frames));
        game.Step();
    }
}

void Press(Playthrough& game, Arguments arguments) {
    if (game.HeldFinger) throw Failure("the finger is down already");
    // Recorded only once the target is found: if the search fails, no finger counts as down.
    game.HeldFinger = Locate(game, arguments[0], Aim::ToPress);
    game.GetEngine().GetInput().PointerDown(FirstFinger, ToPixel(game, *game.HeldFinger));
    game.Step();
}

void Move(Playthrough& game, Arguments arguments) {
    // Read before the target is looked for, so a move without a press fails at once. It also stays
    // fixed as the start of the whole stroke.
    const glm::vec2 from = HeldFinger(game);
    const std::string& target = arguments[0];
    // An offset counts from the finger: held at (100, 200), "+50,-20" leads to (150, 180).
    const glm::vec2 to = target.starts_with('+') ? from + ToPair(target) : Locate(game, target, Aim::ToPointAt);
    Stroke(game, arguments.size() > 1 ? ToNumber(arguments[1]) : StrokeSeconds, [&](float done) {
        game.GetEngine().GetInput().PointerMove(FirstFinger, ToPixel(game, glm::mix(from, to, done)));
    });
    game.HeldFinger = to;
}

void Release(Playthrough& game, Arguments = {}) {
    // The finger lifts where it was last recorded, so the place is cleared only afterwards.
    game.GetEngine().GetInput().PointerUp(FirstFinger, ToPixel(game, HeldFinger(game)));
    game.HeldFinger.reset();
    game.Step();
}

// A hand that taps quickly wobbles: with a second argument, the finger moves that many of the window's pixels before it
// lifts, as the mouse does in a click.
void Tap(Playthrough& game, Arguments arguments) {
    Press(game, arguments.first(1));
    if (arguments.size() > 1) {
        const float pixels = ToNumber(arguments[1]);
        // The direction has length 1, so the finger moves exactly the given pixels. HeldFinger is
        // in canvas units, hence the division: 10 pixels at 2 pixels a unit make (3, -4) units.
        const glm::vec2 wobble = glm::vec2(0.6f, -0.8f) * pixels / game.GetEngine().GetScreen().PixelsPerUnit();
        game.HeldFinger = *game.HeldFinger + wobble;
        game.GetEngine().GetInput().PointerMove(FirstFinger, ToPixel(game, *game.HeldFinger));
    }
    game.Step(TapFrames);
    Release(game);
}

void Drag(Playthrough& game, Arguments arguments) {
    Press(game, arguments);
    // Press reads only the first word; the target and the optional seconds move up to where Move
    // expects them.
    Move(game, arguments.subspan(1));
    Release(game);
}

// The division by the larger of 1 and the factor keeps the fingers within PinchReach. Factor 2
// takes each from 100 to 200 units off the middle, factor 0.5 from 200 to 100.
void Pinch(Playthrough& game, Arguments arguments) {
    const glm::vec2 middle = Locate(game, arguments[0], Aim::ToPointAt);
    const float factor = ToNumber(arguments[1]);
    // Takes the event as a member pointer, so that down, move and up place both fingers by the
    // same rule, within one frame.
    const auto report = [&](void (Input::*event)(int, glm::vec2), float done) {
        const glm::vec2 reach(PinchReach * glm::mix(1.f, factor, done) / std::max(1.f, factor), 0);
        (game.GetEngine().GetInput().*event)(FirstFinger, ToPixel(game, middle - reach));
        (game.GetEngine().GetInput().*event)(SecondFinger, ToPixel(game, middle + reach));
    };

    report(&Input::PointerDown, 0);
    game.Step();
    Stroke(game, StrokeSeconds, [&](float done) { report(&Input::PointerMove, done); });
    report(&Input::PointerUp, 1);
    game.Step();
}

void Wheel(Playthrough& game, Arguments arguments) {
    const glm::vec2 position = Locate(game, arguments[0], Aim::ToPointAt);
    game.GetEngine().GetInput().Wheel(ToPixel(game, position), ToNumber(arguments[1]));
    game.Step();
}

void Type(Playthrough& game, Arguments arguments) {
    Input& input = game.GetEngine().GetInput();
    // Text has no target of its own: a script has to give a field the keyboard first.
    if (!input.WantsText()) throw Failure("no text field has the keyboard");
    input.TypeText(arguments[0]);
    game.Step();
}

void PressKey(Playthrough& game, Arguments arguments) {
    const std::optional<InputKey> key = ParseEnum<InputKey>(arguments[0]);
    if (!key) throw Failure("there is no such key");
    // All the presses fall into one frame. A count of zero presses nothing but still steps that
    // frame.
    for (int times = arguments.size() > 1 ? ToInt(ToNumber(arguments[1])) : 1; times > 0; --times)
        game.GetEngine().GetInput().PressKey(*key);
    game.Step();
}

} // namespace

// The functions index their required words directly, so a call has to bring at least those that
// stand without brackets in the second column.
std::vector<Command> InputCommands() {
    return {
        {"tap", "TARGET [WOBBLE]",
         "Taps it. What is hidden or covered cannot be tapped. The finger may wobble by WOBBLE pixels of the window.",
         Tap},
        {"drag", "TARGET TO [SECONDS]", "Drags it to another target, or by +X,Y.", Drag},
        {"press", "TARGET", "Puts the finger down.", Press},
        {"move", "TO [SECONDS]", "Moves the finger to a target, or by +X,Y.", Move},
        {"release", "", "Lifts the finger.", Release},
        {"pinch", "TARGET FACTOR", "Spreads two fingers around it to FACTOR times their distance.", Pinch},
        {"wheel", "TARGET NOTCHES", "Turns the mouse wheel over it, away from the player if positive.", Wheel},
        {"type", "TEXT", "Types into the field that has the keyboard.", Type},
        {"key", "KEY [TIMES]", "Presses Backspace, Delete, Left, Right, Home, End, Enter or Escape.", PressKey},
    };
}

} // namespace vallowyn::drive
