/*
 * Draws on-screen controls for picking a material and applies the pick. OnGUI shows the label from
 * the current index first, then one of two button layouts, whose clicks go through choose; that
 * stores the index and sets the material on each model's renderer. A click therefore reaches the
 * label on the next pass.
 */
#include "geometry/sky_switcher.h"

#include <string>

#include "host/core/screen.h"
#include "host/gui/gui.h"
#include "host/render/mesh_renderer.h"

namespace game {

using host::GUI;
using host::Rect;

void Gui::OnGUI() {
    const int w = host::Screen::width(), h = host::Screen::height();
    const int count = int(mats.size());
    GUI::color = host::Color::white();
    const std::string skyName = count > 0 && mats[size_t(currentSky_)] ? mats[size_t(currentSky_)]->name : "";
    GUI::Label(Rect(float(w / 2 - 75), 10, 200, 30), "Skysphere : " + skyName);
    toggle_ = GUI::Toggle(Rect(float(w / 2 - 50), float(h - 30), 200, 30), toggle_, "Toogle buttons");
    if (count == 0) return;

    if (toggle_) {
        const int half = count / 2;
        for (int j = 0; j < count; ++j) {
            // With 5 materials half is 2: 0 and 1 go left, 2 to 4 go right, starting again at y =
            // 10.
            const Rect r = j < half ? Rect(10, float(10 + 30 * j), 110, 20)
                                    : Rect(float(w - 120), float(10 + 30 * (j - half)), 110, 20);
            GUI::color = host::Color(1, 0.75f, 0.5f);
            if (GUI::Button(r, mats[size_t(j)] ? mats[size_t(j)]->name : "")) choose(j);
        }
    } else {
        // Both directions wrap: with 3 materials, Prev at 0 gives 2 and Next at 2 gives 0.
        if (GUI::Button(Rect(5, 5, 50, 30), "Prev"))
            choose(currentSky_ - 1 < 0 ? count - 1 : currentSky_ - 1);
        if (GUI::Button(Rect(float(w - 55), 5, 50, 30), "Next"))
            choose(currentSky_ + 1 >= count ? 0 : currentSky_ + 1);
    }
}

void Gui::choose(int sky) {
    currentSky_ = sky;
    for (const auto& model : models) {
        if (!model) continue;
        if (auto renderer = model->GetComponent<host::Renderer>()) renderer->setMaterial(mats[size_t(sky)]);
    }
}

} // namespace game
