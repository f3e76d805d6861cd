/*
 * Update only starts the fade; the sequence then gives up control after each alpha value, so every
 * step gets a frame of its own.
 */
#include "menus/general1.h"

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/input/input.h"
#include "host/render/mesh_renderer.h"

namespace game {

void general1::Update() {
    if (host::Input::GetKeyDown(host::KeyCode::G)) StartCoroutine(Fade());
}

host::Sequence general1::Fade() {
    auto renderer = GetComponent<host::Renderer>();
    if (!renderer) {
        host::log::warnf("general1 on '{}': no Renderer on the object; nothing to fade", name());
        co_return;
    }
    for (float f = 1; f >= 0; f -= 0.1f) {
        // A step that finds no material is skipped, and the fade goes on.
        if (auto material = renderer->material()) material->color.a = f;
        co_await host::NextFrame{};
    }
}

} // namespace game
