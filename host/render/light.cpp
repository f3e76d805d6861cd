/*
 * Enters lights and render settings in the RenderWorld of their own object's world when enabled
 * and takes them out when disabled or removed; the static settings lookup has no object to ask, so
 * it goes through World::require().
 */
#include "host/render/light.h"

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/render/render_settings.h"
#include "host/render/render_world.h"

namespace host {

void Light::OnEnable() { RenderWorld::of(gameObject().world()).add(this); }
void Light::OnDisable() { RenderWorld::of(gameObject().world()).remove(this); }
void Light::onRemoved() { RenderWorld::of(gameObject().world()).remove(this); }

void RenderSettings::OnEnable() { RenderWorld::of(gameObject().world()).add(this); }
void RenderSettings::OnDisable() { RenderWorld::of(gameObject().world()).remove(this); }
void RenderSettings::onRemoved() { RenderWorld::of(gameObject().world()).remove(this); }

const RenderSettings& RenderSettings::current() { return RenderWorld::of(World::require()).settings(); }

} // namespace host
