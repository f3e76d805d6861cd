/*
 * Pins down the results of the plane geometry helpers and of the list formatter, above all where a
 * plain formula would divide by zero or has no input. Tables of named cases feed the parameterised
 * tests, which compare within a small tolerance, while plain tests cover calls with several
 * outputs and exact conversions. The cases share no state, so they can run in any order. Some
 * conventions, such as zero for parallel lines, are met in more than one table, so changing one
 * means changing several expectations.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/math_extensions.h"
#include "geometry/string_extensions.h"

namespace {

using game::MathExtensions;
using host::Vector2;
using host::Vector3;

// The edge cases the road builder leans on, side by side: each row computes its result as a
// list of numbers (texts compare as their length and first character codes).
struct EdgeCase {
    // Used as the suffix of the test name, so it must be unique within its table and made of
    // letters, digits and underscores. The same holds for the other two tables.
    const char* name;
    // Held as a function so that the tested call runs inside the test body. The expected list, by
    // contrast, is computed while the table is being built.
    std::function<std::vector<float>()> compute;
    std::vector<float> expected;
};

class EdgeCases : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeCases, GiveTheDefinedResult) {
    const std::vector<float> got = GetParam().compute();
    // The loop indexes both lists with one counter, so unequal lengths must stop the test first.
    ASSERT_EQ(got.size(), GetParam().expected.size());
    // A NaN is never within the tolerance, so a division by zero that slips through fails here.
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], GetParam().expected[i], 1e-6f) << "component " << i;
}

std::vector<float> xy(Vector2 v) { return {v.x, v.y}; }
std::vector<float> xyz(Vector3 v) { return {v.x, v.y, v.z}; }
// Turns a text into numbers so that it fits the table: "2.5" becomes 3, 50, 46, 53, the length
// followed by the character codes.
std::vector<float> text(const std::string& s) {
    std::vector<float> out{float(s.size())};
    for (char c : s)
        out.push_back(float(c));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeCases,
    ::testing::Values(EdgeCase{"parallel_lines_meet_at_zero",
                               [] {
                                   // The directions are (4, 2) and (2, 1), whose cross product 4*1
                                   // - 2*2 is 0, so there is no single crossing. The zero vector
                                   // is the agreed answer, and it looks the same as a true
                                   // crossing at the origin.
                                   return xy(MathExtensions::InterceptPoint({0, 1}, {4, 3}, {0, 5}, {2, 6}));
                               },
                               {0, 0}},
                      EdgeCase{"same_line_meets_at_zero",
                               [] {
                                   return xy(MathExtensions::InterceptPoint({0, 0}, {1, 1}, {2, 2}, {3, 3}));
                               },
                               {0, 0}},
                      EdgeCase{"vertical_pair_has_angle_zero",
                               [] {
                                   // The run is 0 here, and the agreed angle is 0, not the quarter
                                   // turn that an arctangent of infinity would give.
                                   return std::vector<float>{MathExtensions::AngleRadian({2, -1}, {2, 4})};
                               },
                               {0}},
                      EdgeCase{"up_right_is_a_quarter_pi",
                               [] {
                                   return std::vector<float>{MathExtensions::AngleRadian({0, 0}, {1, 1})};
                               },
                               {std::numbers::pi_v<float> / 4}},
                      EdgeCase{"down_left_is_a_quarter_pi_too",
                               [] {
                                   // The quotient -1 / -1 is 1, the same as for up right: the
                                   // signs cancel and the direction of travel is lost.
                                   return std::vector<float>{MathExtensions::AngleRadian({0, 0}, {-1, -1})};
                               },
                               {std::numbers::pi_v<float> / 4}},
                      EdgeCase{"quarter_turn_about_the_origin",
                               [] {
                                   return xyz(MathExtensions::RotateAroundPoint(
                                       {1, 5, 0}, {0, 0, 0}, std::numbers::pi_v<float> / 2));
                               },
                               {0, 5, -1}},
                      EdgeCase{"average_of_one_point",
                               [] {
                                   return xyz(MathExtensions::Average({{-2, 7, 0.5f}}));
                               },
                               {-2, 7, 0.5f}},
                      EdgeCase{"one_element_has_no_delimiter",
                               [] {
                                   // The number is printed without padding zeros, so "2.500000"
                                   // would fail.
                                   return text(game::StringExtensions::ToFormattedString(
                                       std::vector<float>{2.5f}, ";"));
                               },
                               text("2.5")}),
    [](const auto& info) { return std::string(info.param.name); });

// The first line runs through p0 and p1, the second through p2 and p3.
struct InterceptCase {
    const char* name;
    Vector2 p0, p1, p2, p3;
    Vector2 expected;
};

class Intercept : public ::testing::TestWithParam<InterceptCase> {};

TEST_P(Intercept, CrossesTheInfiniteLines) {
    const auto& c = GetParam();
    Vector2 r = MathExtensions::InterceptPoint(c.p0, c.p1, c.p2, c.p3);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
}

// In beyond_the_segments the lines y = x and y = 0 meet at the origin, although the second pair
// only spans x from 5 to 6. The case crossing_off_origin expects (3, 2), which the zero fallback
// could not produce by accident.
INSTANTIATE_TEST_SUITE_P(
    Cases, Intercept,
    ::testing::Values(InterceptCase{"perpendicular", {0, 0}, {2, 0}, {1, -1}, {1, 1}, {1, 0}},
                      InterceptCase{"beyond_the_segments", {0, 0}, {1, 1}, {5, 0}, {6, 0}, {0, 0}},
                      InterceptCase{"crossing_off_origin", {0, 2}, {4, 2}, {3, 0}, {3, 9}, {3, 2}},
                      InterceptCase{"parallel_gives_zero", {0, 1}, {5, 1}, {0, 3}, {5, 3}, {0, 0}},
                      InterceptCase{"identical_gives_zero", {1, 1}, {2, 2}, {1, 1}, {2, 2}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AngleCase {
    const char* name;
    Vector2 a, b;
    float expected;
};

class Angle : public ::testing::TestWithParam<AngleCase> {};

// Results stay between minus and plus half pi: falling has the quotient -1 and gives minus a
// quarter pi. A flat pair and a vertical pair both give 0, so the angle alone does not tell them
// apart.
TEST_P(Angle, IsTheOneArgumentArctangent) {
    EXPECT_FLOAT_EQ(MathExtensions::AngleRadian(GetParam().a, GetParam().b), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Angle,
    ::testing::Values(AngleCase{"vertical_pair", {3, 0}, {3, 7}, 0},
                      AngleCase{"up_right", {0, 0}, {1, 1}, std::numbers::pi_v<float> / 4},
                      AngleCase{
                          "down_left_same_as_up_right", {0, 0}, {-1, -1}, std::numbers::pi_v<float> / 4},
                      AngleCase{"falling", {0, 0}, {1, -1}, -std::numbers::pi_v<float> / 4},
                      AngleCase{"flat", {2, 5}, {9, 5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotateAroundPoint, QuarterTurnMovesPlusXTowardMinusZAndKeepsHeight) {
    Vector3 r = MathExtensions::RotateAroundPoint({1, 5, 0}, {0, 0, 0}, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_FLOAT_EQ(r.y, 5);
    EXPECT_NEAR(r.z, -1, 1e-6f);
    // Relative to the pivot the point is at x 1, z 0; half a turn makes that -1, 0, and adding the
    // pivot back gives x 1, z 2. A pivot away from the origin shows that the offset is both
    // removed and restored.
    Vector3 about = MathExtensions::RotateAroundPoint({3, 1, 2}, {2, 9, 2}, std::numbers::pi_v<float>);
    EXPECT_NEAR(about.x, 1, 1e-6f);
    EXPECT_NEAR(about.z, 2, 1e-6f);
}

TEST(SlopeIntercept, HorizontalVerticalAndSlopedLines) {
    // Left unset on purpose of the check: each call must write all four outputs, and the later
    // calls must overwrite what the earlier ones left. NaN marks an output that does not apply,
    // and needs isnan because it never equals itself.
    float m, b, x, y;
    MathExtensions::SlopeIntercept({1, 4}, {7, 4}, m, b, x, y);
    EXPECT_TRUE(std::isnan(m) && std::isnan(b) && std::isnan(x));
    EXPECT_FLOAT_EQ(y, 4);
    MathExtensions::SlopeIntercept({2, 1}, {2, 8}, m, b, x, y);
    EXPECT_TRUE(std::isnan(m) && std::isnan(b) && std::isnan(y));
    EXPECT_FLOAT_EQ(x, 2);
    // The slope is (7 - 3) / (3 - 1) = 2, and b comes out as 2*1 - 3 = -1, so the line reads y =
    // m*x - b.
    MathExtensions::SlopeIntercept({1, 3}, {3, 7}, m, b, x, y); // y = 2x + 1
    EXPECT_FLOAT_EQ(m, 2);
    EXPECT_FLOAT_EQ(b, -1); // the negated intercept
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));
}

TEST(Average, OfNoneOneAndSeveralPoints) {
    // An empty list has no count to divide by and gives the zero vector.
    EXPECT_EQ(MathExtensions::Average({}), Vector3(0, 0, 0));
    EXPECT_EQ(MathExtensions::Average({{1, 2, 3}}), Vector3(1, 2, 3));
    EXPECT_EQ(MathExtensions::Average({{0, 0, 0}, {2, 4, 6}, {4, 2, 0}}), Vector3(2, 2, 2));
}

TEST(Conversions, BetweenThePlaneAndSpace) {
    // The second plane coordinate is z, not y. The height 2 is dropped, and going back to space
    // sets it to 0, so a round trip does not keep heights.
    EXPECT_EQ(MathExtensions::ToXZ2D({1, 2, 3}), Vector2(1, 3));
    EXPECT_EQ(MathExtensions::To3D({1, 3}), Vector3(1, 0, 3));
}

TEST(ToFormattedString, JoinsWithTheDelimiterBetweenOnly) {
    EXPECT_EQ(game::StringExtensions::ToFormattedString(std::vector<int>{7}, ", "), "7");
    EXPECT_EQ(game::StringExtensions::ToFormattedString(std::vector<int>{1, 2, 3}, "-"), "1-2-3");
    EXPECT_EQ(game::StringExtensions::ToFormattedString(std::vector<std::string>{}, ","), "");
}

} // namespace
