/*
 * Checks how a Rect built from a corner and a size derives its edges and centre, and how its
 * containment and overlap queries treat points and rectangles that lie exactly on an edge.
 */
#include <gtest/gtest.h>

#include "host/math/rect.h"

using host::Rect;
using host::Vector2;

namespace {

TEST(RectShape, EdgesCentreAndConstruction) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMin(), 10.0f);
    EXPECT_EQ(r.yMin(), 20.0f);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    // The centre is the corner plus half the size: 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40.
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.position(), Vector2(10, 20));
    EXPECT_EQ(r.size(), Vector2(30, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    EXPECT_EQ(Rect(Vector2(10, 20), Vector2(30, 40)), r);
    EXPECT_NE(Rect(10, 20, 30, 41), r);
}

TEST(RectShape, ContainsIncludesMinEdgesOnly) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},   {{5, 2.5f}, true},     {{9.999f, 4.999f}, true}, {{10, 2}, false},  {{5, 5}, false},
        {{10, 5}, false}, {{-0.001f, 2}, false}, {{5, -0.001f}, false},    {{0, 4.9f}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(RectShape, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect o;
        bool overlaps;
    };
    // {-3, 4, 3.5, 1} ends at x = 0.5 and so reaches half a unit inside r, while {10, 0, 5, 5}
    // shares only the line x = 10.
    const Case cases[] = {
        {{5, 5, 10, 10}, true}, {{2, 2, 1, 1}, true},    {{-5, -5, 30, 30}, true}, {{10, 0, 5, 5}, false},
        {{0, 10, 5, 5}, false}, {{11, 11, 2, 2}, false}, {{-3, 4, 3.5f, 1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Overlaps(c.o), c.overlaps) << c.o.x << ", " << c.o.y;
        // The answer must not depend on which of the two rectangles is asked.
        EXPECT_EQ(c.o.Overlaps(r), c.overlaps) << c.o.x << ", " << c.o.y;
    }
}

} // namespace
