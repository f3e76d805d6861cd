// The enemy helicopter's paradrops: seventeen markers, each served once, earliest row first,
// one row per frame, every copy aimed at its own marker.
#include <string>
#include <vector>

#include "air_fixture.h"
#include "enemies/air/helienemyscriptt1.h"
#include "enemies/ground/enemy_moveto_target.h"
#include "host/scene/scene_loader.h"

namespace {

using airtest::AirTest;
using game::helienemyscriptt1;
using host::Vector3;

// One paratrooper a row must release: templ 1 stands for Para1 and 2 for Para2, and door picks
// Door1 or Door2, whose position and rotation the copy must have.
struct ExpectedDrop {
    int templ; // 1 or 2
    const char* marker;
    int door; // 1 or 2
};
// One row of the schedule. Its place in expectedRows plus one is the number passed to rowPending,
// so the order of the rows is part of what is tested.
struct ExpectedRow {
    const char* marker;
    // The range scales with attackDist: buildings8 has 75 at a base of 50, a factor of 1.5, so a
    // base of 10 gives it 15.
    float range; // with attackDist 50
    std::vector<ExpectedDrop> drops;
};

// The totals asserted below follow from this table. Seventeen rows drop one copy each and seven of
// them (1, 4 to 8 and 17) a second one, which makes 24. The second drop uses template 2 except in
// row 1, hence 18 copies of Para1 and 6 of Para2. A changed row means changing those numbers too.
const std::vector<ExpectedRow> expectedRows = {
    {"buildings1", 50, {{1, "buildings1", 1}, {1, "buildings1_1", 2}}},
    {"buildings2", 60, {{1, "buildings2", 1}}},
    {"buildings3", 50, {{1, "buildings3", 1}}},
    {"buildings4", 50 / 1.01f, {{1, "buildings4", 1}, {2, "buildings4_1", 2}}},
    {"buildings5", 50, {{1, "buildings5", 1}, {2, "buildings5_1", 2}}},
    {"buildings6", 50, {{1, "buildings6", 1}, {2, "buildings6_1", 2}}},
    {"buildings7", 50, {{1, "buildings7", 1}, {2, "buildings7_1", 2}}},
    {"buildings8", 75, {{1, "buildings8", 1}, {2, "buildings8_1", 2}}},
    {"buildings9", 75, {{1, "buildings9", 1}}},
    {"buildings10", 70, {{1, "buildings10", 1}}},
    {"buildings11", 70, {{1, "buildings11", 1}}},
    {"buildings12", 70, {{1, "buildings12", 1}}},
    {"buildings13", 50, {{1, "buildings13", 1}}},
    {"buildings14", 70, {{1, "buildings14", 1}}},
    {"buildings15", 70, {{1, "buildings15", 1}}},
    {"buildings16", 70, {{1, "buildings16", 1}}},
    {"buildings17", 75, {{1, "buildings17", 1}, {2, "buildings17_1", 2}}},
};

// Every landing point, the second ones of the two-drop rows included. The fixture creates one
// scene object and fills one script field per name, so a name missing here would leave its drop
// without a target.
const char* const markerNames[] = {
    "buildings1",  "buildings1_1", "buildings2",  "buildings3",   "buildings4",  "buildings4_1",
    "buildings5",  "buildings5_1", "buildings6",  "buildings6_1", "buildings7",  "buildings7_1",
    "buildings8",  "buildings8_1", "buildings9",  "buildings10",  "buildings11", "buildings12",
    "buildings13", "buildings14",  "buildings15", "buildings16",  "buildings17", "buildings17_1"};

// The helicopter, its doors, its body and the markers, loaded from content the way a mission
// scene sets them (every marker field by name); the paratrooper templates are made in code.
class DropTableTest : public AirTest {
protected:
    DropTableTest() {
        nlohmann::json objects = nlohmann::json::array();
        nlohmann::json fields = {
            {"type", "helienemyscriptt1"}, {"enmPos1", "Door1"}, {"enmPos2", "Door2"}, {"model", "Body"}};
        // Markers stand 1000 apart starting at x = 1000, while the largest range is 75. The body,
        // which starts at the origin, is therefore near none of them, and moving it to one marker
        // brings only that row into range.
        float x = 1000;
        for (const char* name : markerNames) {
            objects.push_back({{"name", name}, {"position", {x, 0, 0}}});
            // The field and the object it refers to share one name, so the loader resolves the
            // reference by that name.
            fields[name] = name;
            x += 1000;
        }
        objects.push_back({{"name", "Door1"}, {"position", {1, -2, 3}}});
        // Door2 is turned by 90 degrees so that a copy's rotation, and not only its position,
        // tells which door it left by.
        objects.push_back({{"name", "Door2"}, {"position", {-1, -2, 3}}, {"rotation", {0, 90, 0}}});
        objects.push_back({{"name", "Body"}, {"position", {0, 0, 0}}});
        objects.push_back({{"name", "Heli"}, {"components", {fields}}});
        host::ContentDiagnostics diag;
        EXPECT_TRUE(host::loadSceneJson(world, {{"objects", objects}}, "drop table", diag));
        EXPECT_TRUE(diag.ok());

        templ1 =
            &makeTemplate("Para1", [](host::GameObject& go) { go.AddComponent<game::EnemyMovetoTarget>(); });
        templ2 =
            &makeTemplate("Para2", [](host::GameObject& go) { go.AddComponent<game::EnemyMovetoTarget>(); });
        drops = world.find("Heli")->GetComponent<helienemyscriptt1>().get();
        // The templates are not part of the JSON, so they are assigned once loading is done and
        // before the first frame can serve a row.
        drops->enemy1 = templ1;
        drops->enemy2 = templ2;
        // Range is measured from the body, so the tests move this transform and leave the Heli
        // object where it is.
        body = &world.find("Body")->transform();
    }

    // The result of find is dereferenced unchecked, so the name must belong to an object in the
    // scene.
    host::Transform& marker(const std::string& name) { return world.find(name)->transform(); }
    void moveBodyTo(const std::string& markerName) { body->setPosition(marker(markerName).position()); }

    // Paratrooper copies in creation order, each with its descent target.
    struct Copy {
        int templ;
        // Null when the copy has no EnemyMovetoTarget or when that component has no target set.
        host::Transform* target;
        Vector3 at;
        host::Quaternion rotation;
    };
    // Copies are recognised by the "(Clone)" suffix, which keeps the templates out. The list holds
    // everything released so far, so callers remember the previous size and compare only the tail.
    std::vector<Copy> copies() {
        std::vector<Copy> out;
        world.forEachObject([&](host::GameObject& go) {
            if (go.name != "Para1(Clone)" && go.name != "Para2(Clone)") return;
            auto descent = go.GetComponent<game::EnemyMovetoTarget>();
            out.push_back({go.name == "Para1(Clone)" ? 1 : 2, descent ? descent->target.get() : nullptr,
                           go.transform().position(), go.transform().rotation()});
        });
        return out;
    }
    host::Transform& door(int n) { return world.find(n == 1 ? "Door1" : "Door2")->transform(); }

    void expectRowDropped(const ExpectedRow& row, const std::vector<Copy>& made) {
        // A failed ASSERT leaves only this helper, not the calling test. It has to come first
        // because the loop indexes row.drops by the size of made.
        ASSERT_EQ(made.size(), row.drops.size()) << row.marker;
        for (size_t i = 0; i < made.size(); ++i) {
            const ExpectedDrop& want = row.drops[i];
            EXPECT_EQ(made[i].templ, want.templ) << row.marker << " drop " << i;
            EXPECT_EQ(made[i].target, &marker(want.marker)) << row.marker << " drop " << i;
            EXPECT_LT(Vector3::Distance(made[i].at, door(want.door).position()), 1e-4f) << row.marker;
            EXPECT_TRUE(made[i].rotation == door(want.door).rotation()) << row.marker;
        }
    }

    host::GameObject* templ1 = nullptr;
    host::GameObject* templ2 = nullptr;
    helienemyscriptt1* drops = nullptr;
    host::Transform* body = nullptr;
};

TEST_F(DropTableTest, AFullPassServesEveryRowOnceAndReleasesTwentyFourParatroopers) {
    size_t seen = 0;
    for (const ExpectedRow& row : expectedRows) {
        moveBodyTo(row.marker);
        frame();
        std::vector<Copy> all = copies();
        // Skips the copies of earlier rows. After row 1, for example, seen is 2, so row 2 is
        // checked against the third copy alone.
        expectRowDropped(row, std::vector<Copy>(all.begin() + long(seen), all.end()));
        seen = all.size();
        frame(); // lingering over a served marker releases nobody more
        EXPECT_EQ(copies().size(), seen) << row.marker;
    }
    EXPECT_EQ(copies().size(), 24u);
    EXPECT_EQ(countNamed("Para1(Clone)"), 18);
    EXPECT_EQ(countNamed("Para2(Clone)"), 6);
    for (int r = 1; r <= 17; ++r)
        EXPECT_FALSE(drops->rowPending(r)) << r;
    // Each template keeps the last landing point set on it.
    EXPECT_EQ(templ1->GetComponent<game::EnemyMovetoTarget>()->target.get(), &marker("buildings17"));
    // Row 17 is the last to set either template: its first drop leaves buildings17 on templ1, its
    // second leaves buildings17_1 on templ2.
    EXPECT_EQ(templ2->GetComponent<game::EnemyMovetoTarget>()->target.get(), &marker("buildings17_1"));
}

TEST_F(DropTableTest, MarkersInRangeTogetherAreServedInTableOrderOnePerFrame) {
    // Puts all seventeen row markers at the origin, where the body already is, so every row is in
    // range from the first frame and only the table order can decide which goes first.
    for (const ExpectedRow& row : expectedRows)
        marker(row.marker).setPosition({0, 0, 0});
    size_t seen = 0;
    for (const ExpectedRow& row : expectedRows) {
        frame();
        std::vector<Copy> all = copies();
        expectRowDropped(row, std::vector<Copy>(all.begin() + long(seen), all.end()));
        seen = all.size();
    }
    // A further second with all markers still in range shows that the finished table does not
    // start again.
    run(1);
    EXPECT_EQ(copies().size(), 24u);
}

// The first copy keeps buildings1 although the template has moved on to buildings1_1, so the
// target is set before each copy and a later change does not reach copies already made. Template 2
// stays untouched.
TEST_F(DropTableTest, RowOneReleasesTwoCopiesOfTheFirstTemplateAimedBeforeEachCopy) {
    moveBodyTo("buildings1");
    frame();
    std::vector<Copy> made = copies();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].templ, 1);
    EXPECT_EQ(made[1].templ, 1);
    EXPECT_EQ(made[0].target, &marker("buildings1"));
    EXPECT_EQ(made[1].target, &marker("buildings1_1"));
    EXPECT_EQ(templ1->GetComponent<game::EnemyMovetoTarget>()->target.get(), &marker("buildings1_1"));
    EXPECT_EQ(templ2->GetComponent<game::EnemyMovetoTarget>()->target.get(), nullptr);
}

// Each row's range, on the boundary (served) and just outside it (not served).
TEST_F(DropTableTest, EachRowHasItsRangeAndTheBoundaryCounts) {
    for (size_t i = 0; i < expectedRows.size(); ++i) {
        const ExpectedRow& row = expectedRows[i];
        SCOPED_TRACE(row.marker);
        const Vector3 at = marker(row.marker).position();
        // For a range of 50 this is 50.06 away. The fixed 0.01 keeps the point outside despite
        // float rounding at x coordinates in the thousands.
        body->setPosition(at + Vector3{row.range * 1.001f + 0.01f, 0, 0});
        frame();
        EXPECT_TRUE(drops->rowPending(int(i) + 1));
        // Offsetting along z leaves x equal to the marker's, so the distance is exactly the range,
        // without rounding from a large x.
        body->setPosition(at + Vector3{0, 0, row.range});
        frame();
        EXPECT_FALSE(drops->rowPending(int(i) + 1));
    }
    EXPECT_EQ(copies().size(), 24u);
}

TEST_F(DropTableTest, RowFourDividesTheBaseRange) {
    const Vector3 at = marker("buildings4").position();
    // 50 / 1.01 is about 49.505, so 49.6 and 49.5 fall on either side of it.
    body->setPosition(at + Vector3{49.6f, 0, 0}); // inside 50 but outside 50 ÷ 1.01
    frame();
    EXPECT_TRUE(drops->rowPending(4));
    body->setPosition(at + Vector3{49.5f, 0, 0});
    frame();
    EXPECT_FALSE(drops->rowPending(4));
}

TEST_F(DropTableTest, TheBaseRangeScalesEveryRow) {
    drops->attackDist = 10;
    const Vector3 at = marker("buildings8").position();
    // With a base of 10 the range is 15. An unscaled range of 75 would already serve the row at
    // 15.5.
    body->setPosition(at + Vector3{15.5f, 0, 0});
    frame();
    EXPECT_TRUE(drops->rowPending(8));
    body->setPosition(at + Vector3{15, 0, 0});
    frame();
    EXPECT_FALSE(drops->rowPending(8));
}

TEST_F(DropTableTest, AnEmptyMarkerLeavesItsRowUnservedAndTheRestGoOn) {
    // Only the script's reference is cleared; the scene object stays, so the loop below can still
    // move it. Row 2 has a single drop, which leaves 24 - 1 = 23 copies.
    drops->buildings2 = nullptr;
    for (const ExpectedRow& row : expectedRows)
        if (world.find(row.marker)) marker(row.marker).setPosition({0, 0, 0});
    run(1);
    EXPECT_TRUE(drops->rowPending(2));
    EXPECT_EQ(copies().size(), 23u);
}

TEST_F(DropTableTest, AHelicopterOutOfRangeDropsNobody) {
    // The nearest marker, at x = 1000, is 6000 away.
    body->setPosition({-5000, 0, 0});
    run(1);
    EXPECT_TRUE(copies().empty());
    for (int r = 1; r <= 17; ++r)
        EXPECT_TRUE(drops->rowPending(r)) << r;
}

} // namespace
