/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices from the transform, the public fields and the live screen size, with nothing cached.
 * Conversions between screen and world go through viewport space, and pixelRect supplies the
 * rectangle and aspect they share. Cameras add themselves to their World's RenderWorld when
 * enabled, and that list is what main and allCameras search.
 */
#include "host/render/camera.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/math/mathf.h"
#include "host/render/render_world.h"

namespace host {

Ref<Camera> Camera::main() {
    for (Camera* c : RenderWorld::of(World::require()).cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return Ref<Camera>(c);
    return {};
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> out;
    for (Camera* c : RenderWorld::of(World::require()).cameras())
        if (c->isActiveAndEnabled()) out.emplace_back(c);
    return out;
}

void Camera::OnEnable() { RenderWorld::of(gameObject().world()).add(this); }
void Camera::OnDisable() { RenderWorld::of(gameObject().world()).remove(this); }
// Drops the camera here too, so that the list's raw pointer does not depend on OnDisable having
// run.
void Camera::onRemoved() { RenderWorld::of(gameObject().world()).remove(this); }

Rect Camera::pixelRect() const {
    float sw = float(Screen::width()), sh = float(Screen::height());
    // Clamps the edges, not the size, so a rectangle hanging off the screen is cut: x -0.25 with
    // width 0.5 covers 0 to 0.25, or 200 pixels of an 800 pixel screen.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * sw, y0 * sh, std::max(0.0f, x1 - x0) * sw, std::max(0.0f, y1 - y0) * sh};
}

int Camera::pixelWidth() const { return int(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return int(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::tanHalfFov() const {
    // The clamp keeps the tangent positive and finite, as callers divide by it; 60 degrees gives
    // about 0.577.
    return std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::viewportToLocal(Vector3 vp) const {
    // Maps 0..1 to -1..1, so 0.75 becomes 0.5. In perspective the offset then grows with z: at 60
    // degrees and z 10, the top edge is about 5.77 up.
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
    float t = tanHalfFov();
    return {nx * t * aspect() * vp.z, ny * t * vp.z, vp.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * viewportToLocal(vp);
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    const Transform& t = transform();
    // The z passed in is ignored. In perspective the eye is the local origin, so the near point
    // doubles as the direction; orthographic rays all run parallel to forward.
    Vector3 nearPoint = viewportToLocal({vp.x, vp.y, nearClipPlane});
    Vector3 dir = orthographic ? Vector3::forward() : nearPoint;
    return Ray(t.position() + t.rotation() * nearPoint, t.rotation() * dir);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 sp) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (sp.x - r.x) / r.width : 0, r.height > 0 ? (sp.y - r.y) / r.height : 0, sp.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Ray Camera::ScreenPointToRay(Vector3 sp) const { return ViewportPointToRay(ScreenToViewportPoint(sp)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(sp));
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (p - t.position());
    if (orthographic)
        return {local.x / (orthographicSize * aspect()) * 0.5f + 0.5f,
                local.y / orthographicSize * 0.5f + 0.5f, local.z};
    // A point in the camera's plane has no picture position; keep it finite and far off screen.
    float z = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    // A negative z mirrors x and y for points behind the camera, so callers need the sign of the
    // returned z, which is the distance before the adjustment above.
    float tn = tanHalfFov();
    return {local.x / (z * tn * aspect()) * 0.5f + 0.5f, local.y / (z * tn) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Applied after the inverse, so a point 5 units ahead ends at z -5. The unit scale keeps the
    // object's own scale out of the view.
    Matrix4x4 flipZ = Matrix4x4::Scale({1, 1, -1});
    return flipZ * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since the projection divides by their difference.
    float nearPlane = std::max(nearClipPlane, 1e-4f), farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearPlane, farPlane);
}

} // namespace host
