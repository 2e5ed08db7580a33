#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"
#include "engine/canvas/Canvas.h"
#include "engine/input/Input.h"

namespace vallowyn::drive {
namespace {

using Problem = std::optional<std::string>;

void ExpectVisible(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        if (!FindShown(game.GetEngine(), arguments[0]).empty()) return std::nullopt;
        return ExplainAbsence(game.GetEngine(), arguments[0]);
    });
}

void ExpectHidden(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> shown = FindShown(game.GetEngine(), arguments[0]);
        return shown.empty() ? Problem() : fmt::format("{} is on screen", shown.front()->Path());
    });
}

void ExpectText(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> shown = FindShown(game.GetEngine(), arguments[0]);
        if (shown.empty()) return ExplainAbsence(game.GetEngine(), arguments[0]);

        std::vector<std::string> texts;
        for (const GameObject* object : shown) std::ranges::move(ShownTexts(*object), std::back_inserter(texts));
        if (texts.empty()) texts.emplace_back();
        if (std::ranges::count(texts, arguments[1]) > 0) return std::nullopt;
        return fmt::format("it shows \"{}\"", Join(texts, "\", \""));
    });
}

// Every object that the first target names stands apart from every one that the second names, with no edge shared.
void ExpectApart(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> first = FindShown(game.GetEngine(), arguments[0]);
        if (first.empty()) return ExplainAbsence(game.GetEngine(), arguments[0]);
        const std::vector<GameObject*> second = FindShown(game.GetEngine(), arguments[1]);
        if (second.empty()) return ExplainAbsence(game.GetEngine(), arguments[1]);
        for (const GameObject* one : first)
            for (const GameObject* other : second) {
                if (one == other || one->IsWithin(*other) || other->IsWithin(*one)) continue;
                const Rect a = VisibleBounds(*one).value(), b = VisibleBounds(*other).value();
                if (a.Grown(0.5f).Overlaps(b))
                    return fmt::format("{} at {:.0f},{:.0f}-{:.0f},{:.0f} touches {} at {:.0f},{:.0f}-{:.0f},{:.0f}",
                                       one->Path(), a.Min.x, a.Min.y, a.Max.x, a.Max.y, other->Path(), b.Min.x, b.Min.y,
                                       b.Max.x, b.Max.y);
            }
        return std::nullopt;
    });
}

// Every object that the first target names is on screen wholly under the bottom edge of what the second names, as a
// place on the island must be under the bars at the top to be seen and pressed; a place in the world counts where it
// takes a press.
void ExpectBelow(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> shown = FindShown(game.GetEngine(), arguments[0]);
        if (shown.empty()) return ExplainAbsence(game.GetEngine(), arguments[0]);
        const std::vector<GameObject*> over = FindShown(game.GetEngine(), arguments[1]);
        if (over.empty()) return ExplainAbsence(game.GetEngine(), arguments[1]);
        // What stands partly off the screen reaches its edge, and so is not under a bar at the top.
        for (const GameObject* object : shown) {
            const Rect bounds = VisibleBounds(*object).value();
            for (const GameObject* above : over) {
                const Rect edge = VisibleBounds(*above).value();
                if (bounds.Max.y >= edge.Min.y)
                    return fmt::format(
                        "{} at {:.0f},{:.0f}-{:.0f},{:.0f} is not wholly under {}, whose foot is at {:.0f}",
                        object->Path(), bounds.Min.x, bounds.Min.y, bounds.Max.x, bounds.Max.y, above->Path(),
                        edge.Min.y);
            }
        }
        return std::nullopt;
    });
}

// Every object that the target names lies wholly inside the layout area: the window, or its phone-shaped middle.
void ExpectInside(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> shown = FindShown(game.GetEngine(), arguments[0]);
        if (shown.empty()) return ExplainAbsence(game.GetEngine(), arguments[0]);
        const Rect area = game.GetEngine().GetScreen().LayoutArea().Grown(0.5f);
        for (const GameObject* object : shown) {
            const Rect bounds = ScreenBounds(*object).value();
            if (!area.Contains(bounds.Min) || !area.Contains(bounds.Max))
                return fmt::format("{} at {:.0f},{:.0f}-{:.0f},{:.0f} leaves {:.0f},{:.0f}-{:.0f},{:.0f}",
                                   object->Path(), bounds.Min.x, bounds.Min.y, bounds.Max.x, bounds.Max.y, area.Min.x,
                                   area.Min.y, area.Max.x, area.Max.y);
        }
        return std::nullopt;
    });
}

// Some object that the target names reaches from the window's left edge to its right, as a backdrop must: a window
// wider than a phone shows it beside the widgets too.
void ExpectAcross(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> shown = FindShown(game.GetEngine(), arguments[0]);
        if (shown.empty()) return ExplainAbsence(game.GetEngine(), arguments[0]);
        const float width = game.GetEngine().GetScreen().Size().x;
        Rect bounds;
        for (const GameObject* object : shown) {
            bounds = ScreenBounds(*object).value();
            if (bounds.Min.x <= 0.5f && bounds.Max.x >= width - 0.5f) return std::nullopt;
        }
        return fmt::format("{} spans {:.0f}-{:.0f} of a window 0-{:.0f} wide", shown.back()->Path(), bounds.Min.x,
                           bounds.Max.x, width);
    });
}

// A press at a point of the window, given as shares of its width and height from the top left, lands on the target or
// on something in it: what is drawn there catches the finger, rather than what lies behind it.
void ExpectUnder(Playthrough& game, Arguments arguments) {
    const std::optional<float> across = ParseFloat(arguments[0]), down = ParseFloat(arguments[1]);
    if (!across || !down || *across < 0 || *across > 1 || *down < 0 || *down > 1)
        throw Failure(
            fmt::format("{} {} is no point of the window: give shares from 0 to 1", arguments[0], arguments[1]));
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> shown = FindShown(game.GetEngine(), arguments[2]);
        if (shown.empty()) return ExplainAbsence(game.GetEngine(), arguments[2]);
        const glm::vec2 size = game.GetEngine().GetScreen().Size();
        const glm::vec2 point{*across * size.x, (1 - *down) * size.y};
        const GameObject* hit = game.GetEngine().GetInput().HitAt(point).Object;
        for (const GameObject* object : shown)
            if (hit && hit->IsWithin(*object)) return std::nullopt;
        return fmt::format("a press at {:.0f},{:.0f} lands on {}", point.x, point.y, hit ? hit->Path() : "nothing");
    });
}

void Screenshot(Playthrough& game, Arguments arguments) {
    // The frame runs either way, so that a scenario plays the same with screenshots as without.
    game.Step();
    if (game.ShotsFolder) game.SaveScreenshot(*game.ShotsFolder / (arguments[0] + ".png"));
}

} // namespace

std::vector<Command> ScreenCommands() {
    return {
        {"expect visible", "TARGET", "Waits until it is on screen, whether or not it is covered.", ExpectVisible},
        {"expect hidden", "TARGET", "Waits until it is not.", ExpectHidden},
        {"expect text", "TARGET TEXT", "Waits until it, or something in it, shows exactly this text.", ExpectText},
        {"expect apart", "TARGET TARGET",
         "Waits until what the two name is on screen, and nothing of one touches the other.", ExpectApart},
        {"expect below", "TARGET TARGET",
         "Waits until what the first names is on screen, wholly under the bottom edge of what the second names.",
         ExpectBelow},
        {"expect inside", "TARGET",
         "Waits until it is on screen and wholly inside the part of the window that screens are laid out in.",
         ExpectInside},
        {"expect across", "TARGET",
         "Waits until it, or one of what it names, reaches across the window from its left edge to its right.",
         ExpectAcross},
        {"expect under", "ACROSS DOWN TARGET",
         "Waits until a press at this point, in shares of the window's width and height from its top left, would land "
         "on it or on something in it.",
         ExpectUnder},
        {"screenshot", "NAME", "Writes NAME.png into the folder of --shots.", Screenshot},
        {"describe", "", "Prints what is on screen, which helps in writing a scenario.",
         [](Playthrough& game, Arguments) { fmt::print("{}", DescribeScreen(game.GetEngine())); }},
    };
}

} // namespace vallowyn::drive
