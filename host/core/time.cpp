/*
 * Serves the clock values held in the current World's TimeState. Nothing is kept here, so each
 * call goes through World::require() again and sees the state as it is at that moment.
 */
#include "host/core/time.h"

#include "host/core/world.h"

namespace host {
namespace {
TimeState& t() { return World::require().time(); }
} // namespace

float Time::deltaTime() { return t().inFixedStep ? t().fixedDeltaTime : t().deltaTime; }
float Time::unscaledDeltaTime() { return t().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return t().smoothDeltaTime; }
float Time::fixedDeltaTime() { return t().fixedDeltaTime; }
// During a physics step this follows fixedTime, to match the step that deltaTime reports there.
float Time::time() { return float(t().inFixedStep ? t().fixedTime : t().time); }
double Time::timeAsDouble() { return t().time; }
float Time::unscaledTime() { return float(t().unscaledTime); }
float Time::fixedTime() { return float(t().fixedTime); }
float Time::timeSinceLevelLoad() { return float(t().time - t().levelLoadTime); }
float Time::realtimeSinceStartup() { return float(t().realtime); }
float Time::timeScale() { return t().timeScale; }
// A negative scale is stored as 0, so -0.5 stops scaled time instead of reversing it.
void Time::setTimeScale(float scale) { t().timeScale = scale < 0 ? 0 : scale; }
void Time::setFixedDeltaTime(float step) {
    // A zero or negative step is ignored and the previous one stays in force.
    if (step > 0) t().fixedDeltaTime = step;
}
long Time::frameCount() { return t().frameCount; }

} // namespace host
