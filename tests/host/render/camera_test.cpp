// Camera conversions between the world, the screen and the viewport, headless.
#include <gtest/gtest.h>

#include "host/core/screen.h"
#include "host/core/world.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

// Every test gets its own World and starts from a 1280 × 720 screen, so cameras and a size changed
// by one test do not reach the next.
class CameraTest : public testing::Test {
protected:
    void SetUp() override { Screen::setSize(1280, 720); }
    World world;
};

// The tolerance applies to each axis separately, not to the distance between the points, and a
// failure shows which axis is off.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ViewportCentreRayRunsAlongForward) {
    Camera& cam = rendertest::addCamera({3, 2, -5}, {0, 0, 0}, 65);
    // This replaces the facing given by the look-at target, so the ray is checked against a freely
    // chosen rotation.
    cam.transform().setRotation(Quaternion::Euler(12, 40, 0));
    Ray ray = cam.ViewportPointToRay({0.5f, 0.5f, 0});
    expectNear(ray.direction, cam.transform().forward(), 1e-5f);
    // Rays start on the near plane, not at the camera's position.
    expectNear(ray.origin, cam.transform().position() + cam.transform().forward() * cam.nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, ViewportCornersSpanTheFieldOfView) {
    Camera& cam = rendertest::addCamera({0, 0, 0}, {0, 0, 1}, 65);
    Ray top = cam.ViewportPointToRay({0.5f, 1, 0});
    EXPECT_NEAR(Vector3::Angle(top.direction, Vector3::forward()), 32.5f, 0.01f);
    EXPECT_GT(top.direction.y, 0);
    Ray right = cam.ViewportPointToRay({1, 0.5f, 0});
    // The 65 degrees are vertical. The width scales the tangent, not the angle: tan 32.5° × 16/9 =
    // 1.13, which is about 48.6 degrees, where scaling the angle would give 57.8.
    float halfWidth = std::atan(std::tan(32.5f * Mathf::Deg2Rad) * 1280.0f / 720.0f) * Mathf::Rad2Deg;
    EXPECT_NEAR(Vector3::Angle(right.direction, Vector3::forward()), halfWidth, 0.01f);
    EXPECT_GT(right.direction.x, 0) << "screen right is world +x for a camera facing +z";
}

// x and y of the point are screen pixels, and the viewport is given in fractions of the screen. z
// serves first as a distance along the ray, then as a depth along forward.
struct ScreenCase {
    Vector3 screen;
    Rect viewport;
};

class ScreenRoundTrip : public CameraTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenRoundTrip, WorldToScreenPointInvertsScreenPointToRay) {
    Camera& cam = rendertest::addCamera({-4, 3, 2}, {1, 0, 7}, 65);
    cam.rect = GetParam().viewport;
    Vector3 s = GetParam().screen;
    Ray ray = cam.ScreenPointToRay(s);
    Vector3 world = ray.GetPoint(s.z);
    Vector3 back = cam.WorldToScreenPoint(world);
    // Only x and y are compared, because the ray's distance starts at the near plane and runs at a
    // slant, so it differs from the depth that comes back in z.
    EXPECT_NEAR(back.x, s.x, 0.01f);
    EXPECT_NEAR(back.y, s.y, 0.01f);
    // And through ScreenToWorldPoint, where z is the depth along forward.
    Vector3 p = cam.ScreenToWorldPoint(s);
    expectNear(cam.WorldToScreenPoint(p), s, 0.01f);
    EXPECT_NEAR(Vector3::Dot(p - cam.transform().position(), cam.transform().forward()), s.z, 1e-3f);
}

// Each point lies inside its viewport. The last one, for example, covers x from 128 to 512 and y
// from 72 to 648, and the point is (200, 100). The first four use the full screen, including its
// two opposite corners.
INSTANTIATE_TEST_SUITE_P(Points, ScreenRoundTrip,
                         testing::Values(ScreenCase{{640, 360, 10}, {0, 0, 1, 1}},
                                         ScreenCase{{0, 0, 3}, {0, 0, 1, 1}},
                                         ScreenCase{{1279, 719, 50}, {0, 0, 1, 1}},
                                         ScreenCase{{100, 600, 7.5f}, {0, 0, 1, 1}},
                                         ScreenCase{{900, 500, 20}, {0.5f, 0.5f, 0.5f, 0.5f}},
                                         ScreenCase{{200, 100, 4}, {0.1f, 0.1f, 0.3f, 0.8f}}));

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    Camera& cam = rendertest::addCamera({2, 5, -8}, {0, 1, 0}, 50);
    Vector3 p(1.5f, 0.7f, 2);
    // The world-to-camera matrix applies first, so it stands on the right. The result runs from -1
    // to 1, and halving and adding 0.5 brings it to the viewport's 0 to 1.
    Vector3 ndc = (cam.projectionMatrix() * cam.worldToCameraMatrix()).MultiplyPoint(p);
    Vector3 vp = cam.WorldToViewportPoint(p);
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, vp.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, vp.y, 1e-4f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepth) {
    Camera& cam = rendertest::addCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 5}).z, 5, 1e-5f);
    // This point is level with the camera at depth 0, where a plain perspective divide would be by
    // zero. The result must still be finite.
    Vector3 inPlane = cam.WorldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x));
}

TEST_F(CameraTest, PixelSizeFollowsScreenAndViewport) {
    Camera& cam = rendertest::addCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(cam.pixelWidth(), 1280);
    EXPECT_NEAR(cam.aspect(), 1280.0f / 720.0f, 1e-5f);
    cam.rect = Rect(0, 0, 0.5f, 1);
    // The camera already exists when the screen changes, so its size must follow the current
    // screen: half of 800 is 400.
    Screen::setSize(800, 600);
    EXPECT_EQ(cam.pixelWidth(), 400);
    EXPECT_EQ(cam.pixelHeight(), 600);
    EXPECT_NEAR(cam.aspect(), 400.0f / 600.0f, 1e-5f);
    // The viewport starts at 640 and asks for 400 pixels, but the screen ends at 800, which leaves
    // 160.
    cam.rect = Rect(0.8f, 0, 0.5f, 1); // reaches past the screen: clipped
    EXPECT_EQ(cam.pixelWidth(), 160);
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
    Camera& cam = rendertest::addCamera({0, 10, 0}, {0, 0, 0});
    cam.orthographic = true;
    cam.orthographicSize = 4;
    Ray a = cam.ViewportPointToRay({0, 0, 0}), b = cam.ViewportPointToRay({1, 1, 0});
    expectNear(a.direction, b.direction, 1e-5f);
    // The orthographic size is half the height, so the view is 8 high and 8 × 16/9 = 14.2 wide.
    // The rays from opposite corners start that rectangle's diagonal apart, about 16.3.
    EXPECT_NEAR(Vector3::Distance(a.origin, b.origin), Vector2(8 * cam.aspect(), 8).magnitude(), 1e-3f);
    Vector3 s = cam.WorldToScreenPoint({1, 0, 1});
    expectNear(cam.ScreenToWorldPoint(s), {1, 0, 1}, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_FALSE(Camera::main());
    GameObject& plain = GameObject::Create("Plain");
    plain.AddComponent<Camera>();
    EXPECT_FALSE(Camera::main()) << "untagged cameras are not the main camera";
    Camera& first = rendertest::addCamera({0, 0, 0}, {0, 0, 1});
    Camera& second = rendertest::addCamera({1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::main().get(), &first);
    // A disabled camera and one on an inactive object are both passed over. Enabling the first
    // again gives it back its place ahead of the second.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main().get(), &second);
    second.gameObject().SetActive(false);
    EXPECT_FALSE(Camera::main());
    first.setEnabled(true);
    EXPECT_EQ(Camera::main().get(), &first);
    Destroy(&first.gameObject());
    // The destroyed object gets a frame to be removed before the cameras are looked up again.
    world.frame(1.0 / 60);
    EXPECT_FALSE(Camera::main());
    // Only the untagged camera is left: the first is destroyed and the second sits on an inactive
    // object.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, CamerasDrawByDepth) {
    Camera& a = rendertest::addCamera({0, 0, 0}, {0, 0, 1});
    Camera& b = rendertest::addCamera({0, 0, 0}, {0, 0, 1});
    Camera& c = rendertest::addCamera({0, 0, 0}, {0, 0, 1});
    // Lower depths come first. Two cameras share depth 1, so the expected order also requires that
    // ties keep the order of creation.
    a.depth = 1, b.depth = -1, c.depth = 1;
    auto order = RenderWorld::of(world).camerasByDepth();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &b);
    EXPECT_EQ(order[1], &a);
    EXPECT_EQ(order[2], &c);
}

} // namespace
