#include "engine/render/DrawList.h"

#include <gmock/gmock.h>

#include "engine/render/Painter.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr glm::ivec2 ChangesScreen{200, 100};

bool ChangesCover(const std::vector<Rect>& areas, glm::vec2 point) {
    return std::ranges::any_of(areas, [&](const Rect& area) { return area.Contains(point); });
}

class DrawListChanges : public testing::Test {
protected:
    // A backdrop and two boxes, each drawn where and in the order asked.
    DrawList Scene(glm::vec2 leftCorner, bool isRightOnTop = true) {
        DrawList list;
        Atlas rasters;
        Painter paint(list, rasters);
        paint.DrawBox({{0, 0}, glm::vec2(ChangesScreen)}, {});
        const auto left = [&] { paint.DrawBox(Rect::FromSize(leftCorner, {40, 40}), {.Fill = Color::Black()}); };
        const auto right = [&] { paint.DrawBox({{120, 20}, {160, 60}}, {.Fill = Color::White()}); };
        if (!isRightOnTop) right();
        left();
        if (isRightOnTop) right();
        return list;
    }
};

TEST_F(DrawListChanges, AreWhereAQuadCameWentOrChangedPlace) {
    EXPECT_THAT(ChangedAreas(Scene({10, 10}), Scene({10, 10}), ChangesScreen), IsEmpty());

    // What moved changed where it was and where it is, and nowhere else.
    const std::vector<Rect> moved = ChangedAreas(Scene({10, 10}), Scene({12, 50}), ChangesScreen);
    EXPECT_TRUE(ChangesCover(moved, {11, 11}));
    EXPECT_TRUE(ChangesCover(moved, {50, 89}));
    EXPECT_FALSE(ChangesCover(moved, {140, 40}));
    EXPECT_FALSE(ChangesCover(moved, {100, 5}));

    // Both boxes are the same, but where they overlap the other is on top now.
    const std::vector<Rect> reordered = ChangedAreas(Scene({110, 10}), Scene({110, 10}, false), ChangesScreen);
    EXPECT_TRUE(ChangesCover(reordered, {130, 30}));
    EXPECT_FALSE(ChangesCover(reordered, {50, 50}));

    // Off the screen nothing shows, and areas are cut to the screen in whole pixels: a box's quad reaches a pixel
    // beyond it for its smooth edge, and a pixel more is taken for the rounding.
    EXPECT_THAT(ChangedAreas(Scene({300, 10}), Scene({400, 10}), ChangesScreen), IsEmpty());
    EXPECT_THAT(ChangedAreas(Scene({-20.5f, 10}), Scene({-20.5f, 12}), ChangesScreen),
                ElementsAre(Rect{{0, 8}, {22, 54}}));
}

TEST_F(DrawListChanges, AreFewRectanglesThatCoverEveryChange) {
    DrawList before, after;
    Atlas rasters;
    for (int index = 0; index < 40; ++index) {
        const Rect dot = Rect::FromSize({float(index % 10) * 20, float(index / 10) * 25}, {4, 4});
        Painter(before, rasters).DrawBox(dot, {});
        Painter(after, rasters).DrawBox(dot.Moved({2, 2}), {});
    }
    const std::vector<Rect> areas = ChangedAreas(before, after, ChangesScreen, 3);
    EXPECT_LE(areas.size(), 3u);
    for (int index = 0; index < 40; ++index)
        EXPECT_TRUE(ChangesCover(areas, glm::vec2(float(index % 10) * 20 + 5, float(index / 10) * 25 + 5)));
}

// A panel over the screen, as a dialog stands over the island: what moves below it shows only where the panel lets
// it through.
TEST(DrawListChangesBelow, ShowOnlyWhereNothingOpaqueIsDrawnOverThem) {
    struct Case {
        const char* Name;
        glm::vec2 From, To; // the moving box's corner, before and after
        float Size = 20;
        BoxStyle Over{.Radii = glm::vec4(12)};
        bool IsOverMoving = true; // the panel is drawn after the moving box
        glm::vec2 PanelMoves{0};
        std::vector<glm::vec2> Changed, Unchanged;
    };
    const Case cases[] = {
        {.Name = "wholly below an opaque panel", .From = {60, 30}, .To = {64, 34}, .Unchanged = {{70, 40}, {66, 36}}},
        {.Name = "below a panel with a border and a lip, which is opaque too",
         .From = {60, 30},
         .To = {64, 34},
         .Over = {.Radii = glm::vec4(12), .Border = 3, .BorderColor = Color::Black().WithAlpha(0.5f), .Lip = 8},
         .Unchanged = {{70, 40}}},
        {.Name = "below a panel that lets some through",
         .From = {60, 30},
         .To = {64, 34},
         .Over = {.Fill = Color::White().WithAlpha(0.9f)},
         .Changed = {{70, 40}}},
        {.Name = "below a shadow alone, which is soft",
         .From = {60, 30},
         .To = {64, 34},
         .Over = {.Fill = Color::Clear(), .ShadowColor = Color::Black(), .ShadowBlur = 4},
         .Changed = {{70, 40}}},
        {.Name = "over the panel", .From = {60, 30}, .To = {64, 34}, .IsOverMoving = false, .Changed = {{70, 40}}},
        {.Name = "below a panel that moved too",
         .From = {60, 30},
         .To = {64, 34},
         .PanelMoves = {1, 0},
         .Changed = {{70, 40}}},
        {.Name = "in the panel's rounded corner, where it is clear",
         .From = {45, 15},
         .To = {46, 16},
         .Size = 3,
         .Over = {.Radii = glm::vec4(24)},
         .Changed = {{46, 16}}},
        {.Name = "partly out from under the panel",
         .From = {28, 40},
         .To = {30, 40},
         .Changed = {{32, 50}},
         .Unchanged = {{48, 50}, {100, 50}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const auto scene = [&](glm::vec2 corner, glm::vec2 panelOffset) {
            DrawList list;
            Atlas rasters;
            Painter paint(list, rasters);
            paint.DrawBox({{0, 0}, glm::vec2(ChangesScreen)}, {});
            const auto over = [&] { paint.DrawBox(Rect{{40, 10}, {120, 80}}.Moved(panelOffset), test.Over); };
            if (!test.IsOverMoving) over();
            paint.DrawBox(Rect::FromSize(corner, glm::vec2(test.Size)), {.Fill = Color::Black()});
            if (test.IsOverMoving) over();
            return list;
        };
        const std::vector<Rect> areas =
            ChangedAreas(scene(test.From, {}), scene(test.To, test.PanelMoves), ChangesScreen);
        for (const glm::vec2 point : test.Changed) EXPECT_TRUE(ChangesCover(areas, point)) << point.x << "," << point.y;
        for (const glm::vec2 point : test.Unchanged)
            EXPECT_FALSE(ChangesCover(areas, point)) << point.x << "," << point.y;
    }
}

} // namespace
} // namespace vallowyn
