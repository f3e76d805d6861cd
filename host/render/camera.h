#pragma once
// A camera: draws what its culling mask lets through into its viewport rectangle, ordered by
// depth among the other cameras. Its screen and viewport conversions need no renderer, so they
// work the same headless.
//
// Screen points are pixels from the bottom-left with z = distance in front of the camera along
// its forward axis; viewport points run 0..1 across the camera's own rectangle.
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/layers.h"
#include "host/core/type_registry.h"
#include "host/math/color.h"
#include "host/math/matrix4x4.h"
#include "host/math/ray.h"
#include "host/math/rect.h"

namespace host {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<const char*, CameraClearFlags> values[] = {
        {"Skybox", CameraClearFlags::Skybox},
        {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth},
        {"Nothing", CameraClearFlags::Nothing}};
};

class Camera : public Behaviour {
public:
    static constexpr const char* typeName = "Camera";
    static void Reflect(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView);
        t.field("nearClipPlane", &Camera::nearClipPlane);
        t.field("farClipPlane", &Camera::farClipPlane);
        t.field("depth", &Camera::depth);
        t.field("clearFlags", &Camera::clearFlags);
        t.field("backgroundColor", &Camera::backgroundColor);
        t.field("rect", &Camera::rect);
        t.field("cullingMask", &Camera::cullingMask);
        t.field("orthographic", &Camera::orthographic);
        t.field("orthographicSize", &Camera::orthographicSize);
    }

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0; // lower depths draw first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    Rect rect{0, 0, 1, 1}; // viewport on the screen, fractions from the bottom-left
    LayerMask cullingMask = LayerMask::Everything();
    bool orthographic = false;
    float orthographicSize = 5; // half the view's height in world units

    // The first enabled camera on an active object tagged "MainCamera"; empty when none.
    static Ref<Camera> main();
    static std::vector<Ref<Camera>> allCameras();

    // Pixels of the screen the camera draws into (from the live screen size).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Rays start on the near plane and run through the point.
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

    // World to camera space (right-handed, looking down -z, as the clip matrices expect).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
    void onRemoved() override;

private:
    // Camera-local offset (x right, y up, z forward) of a viewport point at distance z.
    Vector3 viewportToLocal(Vector3 vp) const;
    float tanHalfFov() const;
};

} // namespace host
