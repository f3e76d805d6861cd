/*
 * Covers the 4x4 matrix from its storage order up to complete camera transforms. Layout comes
 * first, then composition of translation, rotation and scale, inverses and determinants, and
 * finally the projection and view matrices. Results are mostly compared with the same transform
 * built another way, for instance from quaternion and vector operations. The projection tests fix
 * the conventions: the camera looks along -z in view space and depth maps to -1 at the near plane
 * and 1 at the far plane.
 */
#include <gtest/gtest.h>

#include "host/math/matrix4x4.h"
#include "tests/host/math/math_expect.h"

using host::Matrix4x4;
using host::Quaternion;
using host::Vector3;
using host::Vector4;
using mathtest::near;

namespace {

// Compares element by element, and a tolerance of 0 asks for exact equality. The reported index is
// column * 4 + row, so element 12 is the top of the last column.
testing::AssertionResult nearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tol) {
            return testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return testing::AssertionSuccess();
}

TEST(Matrix4x4Layout, ColumnMajorStorage) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // The last column fills m[12] to m[15], so the translation lies there, while the call operator
    // takes row first and column second.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.data(), &t.m[0]);
    Matrix4x4 m = Matrix4x4::zero();
    m(1, 2) = 5.0f;
    EXPECT_EQ(m.m[2 * 4 + 1], 5.0f);
    EXPECT_EQ(m.transpose()(2, 1), 5.0f);
    m.SetColumn(3, {1, 2, 3, 4});
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 4));
    // Row 1 gathers the 5 written at (1, 2) and the second entry of the column just set, giving 0,
    // 0, 5, 2.
    EXPECT_EQ(m.GetRow(1), Vector4(0, 0, 5, 2));
    m.SetRow(0, {9, 8, 7, 6});
    EXPECT_EQ(m(0, 1), 8.0f);
    EXPECT_TRUE(nearMatrix(Matrix4x4(), Matrix4x4::identity(), 0.0f));
    EXPECT_EQ(Matrix4x4().m[5], 1.0f);
}

TEST(Matrix4x4Transform, TrsScalesThenRotatesThenTranslates) {
    Vector3 pos(5, -1, 2), scale(2, 3, 4);
    Quaternion rot = Quaternion::Euler(30, 60, -15);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p(1, 1, -2);
    // For this point the scale gives (2, 3, -8), which is then rotated and finally moved. Swapping
    // scale and rotation would change the result because the scale differs per axis.
    EXPECT_TRUE(near(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(near(m.MultiplyPoint(p), pos + rot * Vector3::Scale(scale, p)));
    // A direction has no position, so the translation must drop out here.
    EXPECT_TRUE(near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(nearMatrix(m, composed));
    EXPECT_TRUE(near(Matrix4x4::Rotate(rot).MultiplyVector(p), rot * p));
}

TEST(Matrix4x4Transform, ProductAppliesRightFirst) {
    Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    Matrix4x4 b = Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(45, 0, 0), {2, 2, 2});
    Vector3 p(0.5f, -1, 2);
    EXPECT_TRUE(near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    Vector4 h = (a * b) * Vector4(p, 1.0f);
    EXPECT_TRUE(near(Vector3(h), a.MultiplyPoint(b.MultiplyPoint(p))));
    // Both factors are affine, with a bottom row of 0, 0, 0, 1, so w stays 1 through the product.
    EXPECT_FLOAT_EQ(h.w, 1.0f);
}

TEST(Matrix4x4Inverse, InverseTimesMatrixIsIdentity) {
    struct Case {
        Vector3 pos, euler, scale;
        float tol;
    };
    // The last case mirrors x: its determinant is negative but not zero, so it still has an
    // inverse.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 1e-6f},
        {{10, -20, 30}, {10, 20, 30}, {1, 1, 1}, 1e-4f},
        {{1, 2, 3}, {90, 0, 45}, {2, 0.5f, 3}, 1e-4f},
        // Far out and strongly squashed: float rounding grows with the translation.
        {{-100, 5, 0.25f}, {-75, 190, 300}, {0.1f, 0.1f, 10}, 1e-3f},
        {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, 1e-6f},
    };
    for (const auto& c : cases) {
        Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
        EXPECT_TRUE(nearMatrix(m.inverse() * m, Matrix4x4::identity(), c.tol));
        // Both orders are checked, since rounding differs between them.
        EXPECT_TRUE(nearMatrix(m * m.inverse(), Matrix4x4::identity(), c.tol));
    }
    Matrix4x4 general;
    // Filled column by column, this has a bottom row of 3, 0, 1, 5, so an inverse that assumed an
    // affine matrix would fail.
    const float values[16] = {2, 1, 0, 3, -1, 4, 2, 0, 0.5f, 0, 3, 1, 1, -2, 0, 5};
    for (int i = 0; i < 16; ++i)
        general.m[i] = values[i];
    EXPECT_TRUE(nearMatrix(general.inverse() * general, Matrix4x4::identity()));
    Matrix4x4 proj = Matrix4x4::Perspective(70, 1.5f, 0.1f, 500);
    EXPECT_TRUE(nearMatrix(proj.inverse() * proj, Matrix4x4::identity()));
}

TEST(Matrix4x4Inverse, SingularGivesZeroAndDeterminantIsRight) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    // A matrix that flattens y cannot be undone; the contract is an all-zero result rather than
    // infinities, so callers can detect it.
    EXPECT_TRUE(nearMatrix(flat.inverse(), Matrix4x4::zero(), 0.0f));
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    EXPECT_NEAR(Matrix4x4::Rotate(Quaternion::Euler(12, 34, 56)).determinant(), 1.0f, 1e-5f);
    // The empty braces stand for no translation and the identity rotation, leaving just the
    // mirror, whose determinant is -1.
    EXPECT_NEAR(Matrix4x4::TRS({}, {}, {-1, 1, 1}).determinant(), -1.0f, 1e-6f);
    Matrix4x4 general;
    const float values[16] = {2, 1, 0, 3, -1, 4, 2, 0, 0.5f, 0, 3, 1, 1, -2, 0, 5};
    for (int i = 0; i < 16; ++i)
        general.m[i] = values[i];
    // Transposing keeps the determinant, and inverting turns it into its reciprocal, so neither
    // check needs a hand-computed value.
    EXPECT_FLOAT_EQ(general.determinant(), general.transpose().determinant());
    EXPECT_NEAR(general.determinant() * general.inverse().determinant(), 1.0f, 1e-5f);
}

TEST(Matrix4x4Projection, PerspectiveMapsNearAndFarToClipRange) {
    const float fov = 60, aspect = 16.0f / 9.0f, zn = 0.3f, zf = 1000;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zn, zf);
    // Visible points have negative z, so the plane distances are negated here.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -zn}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -zf}).z, 1.0f, 1e-4f);
    float mid = p.MultiplyPoint({0, 0, -10}).z;
    EXPECT_GT(mid, -1.0f);
    EXPECT_LT(mid, 1.0f);
    // The frustum's top and right edges land on the clip edges at any depth.
    float halfH = std::tan(fov * 0.5f * host::Mathf::Deg2Rad);
    for (float d : {zn, 5.0f, 200.0f}) {
        // With a 60 degree field of view halfH is about 0.577, so at depth 5 the top edge is at y
        // = 2.89 and the right edge at x = 5.13. Dividing by w brings both to 1.
        Vector3 ndc = p.MultiplyPoint({halfH * aspect * d, halfH * d, -d});
        EXPECT_NEAR(ndc.x, 1.0f, 1e-4f);
        EXPECT_NEAR(ndc.y, 1.0f, 1e-4f);
    }
    // The plain product keeps w, which MultiplyPoint divides away. It equals the depth in front of
    // the camera, here 7.
    Vector4 clip = p * Vector4(0, 0, -7, 1);
    EXPECT_FLOAT_EQ(clip.w, 7.0f);
}

TEST(Matrix4x4Projection, OrthoMapsBoxToClipCube) {
    // The arguments are left, right, bottom, top, near and far. The last two are distances along
    // -z, so the box spans z from -1 to -11 and its centre (0, 0.5, -6) maps to the origin.
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 3, 1, 11);
    EXPECT_TRUE(near(o.MultiplyPoint({-4, -2, -1}), {-1, -1, -1}));
    EXPECT_TRUE(near(o.MultiplyPoint({4, 3, -11}), {1, 1, 1}));
    EXPECT_TRUE(near(o.MultiplyPoint({0, 0.5f, -6}), {0, 0, 0}));
}

TEST(Matrix4x4Projection, LookAtPutsTargetAheadWithoutMirroring) {
    Vector3 eye(3, 2, -5), target(3, 2, 5);
    Matrix4x4 view = Matrix4x4::LookAt(eye, target, Vector3::up());
    // The target is 10 units along world +z and ends up at z = -10 in view space.
    EXPECT_TRUE(near(view.MultiplyPoint(target), {0, 0, -10}));
    EXPECT_TRUE(near(view.MultiplyPoint(eye), {0, 0, 0}));
    // Looking along +z, world +x is on the right of the screen and +y up.
    EXPECT_TRUE(near(view.MultiplyPoint(target + Vector3(1, 0, 0)), {1, 0, -10}));
    EXPECT_TRUE(near(view.MultiplyPoint(target + Vector3(0, 1, 0)), {0, 1, -10}));

    Vector3 eye2(10, 5, 0), target2(0, 0, 0);
    Matrix4x4 view2 = Matrix4x4::LookAt(eye2, target2, Vector3::up());
    // The rightmost factor acts first, so the point goes into view space before it is projected. A
    // target straight ahead must land in the centre of the screen.
    Vector3 ndc = (Matrix4x4::Perspective(60, 1, 0.1f, 100) * view2).MultiplyPoint(target2);
    EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // The view matrix is the inverse of where the camera sits, with z flipped.
    Matrix4x4 camera = Matrix4x4::TRS(eye2, Quaternion::LookRotation(target2 - eye2), Vector3::one());
    // The inverse alone would put the target at positive z, because LookRotation points +z at it;
    // the flip on the left turns that into the -z that Perspective expects.
    EXPECT_TRUE(nearMatrix(view2, Matrix4x4::Scale({1, 1, -1}) * camera.inverse()));
}

} // namespace
