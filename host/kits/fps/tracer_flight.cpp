/*
 * Advances a streak by its speed, centres it between its head and tail and stretches it along z to
 * their distance. The object goes once the tail has reached the end, or at once for a path too
 * short to have a direction.
 */
#include "host/kits/fps/tracer_flight.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/math/quaternion.h"

namespace host {

void TracerFlight::Update() {
    Vector3 path = to - from;
    float length = path.magnitude();
    travelled_ += speed * Time::deltaTime();
    if (length < 0.01f || travelled_ - streakLength >= length) {
        Destroy(Ref<GameObject>(&gameObject()));
        return;
    }
    Vector3 dir = path / length;
    // With length 100, streak 4 and 102 travelled, head is 100 and tail 98, so the streak shrinks
    // into the end point.
    float head = std::min(travelled_, length);
    float tail = std::clamp(travelled_ - streakLength, 0.0f, length);
    transform().setPosition(from + dir * ((head + tail) * 0.5f));
    transform().setRotation(Quaternion::LookRotation(dir));
    Vector3 s = transform().localScale();
    transform().setLocalScale({s.x, s.y, std::max(0.01f, head - tail)});
}

} // namespace host
