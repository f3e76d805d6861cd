#pragma once
// A World service: turns a screen point (pixels, bottom-left origin) into a ray into the
// scene. The renderer sets it from the main camera; while unset, pointer events reach no
// collider.
#include <functional>

#include "host/math/ray.h"
#include "host/math/vector.h"

namespace host {

struct PointerRaySource {
    std::function<bool(Vector2 screen, Ray& out)> ray;
};

} // namespace host
