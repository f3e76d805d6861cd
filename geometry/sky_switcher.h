#pragma once
// A showroom control for trying sky materials: the name of the chosen one at the top, and
// either previous / next buttons or (with the toggle on) one button per material split over
// the two sides of the screen. The chosen material goes on the renderer of every model.
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/render/material.h"

namespace game {

class Gui : public host::Behaviour {
public:
    static constexpr const char* typeName = "Gui";
    static void Reflect(host::TypeBuilder<Gui>& t) {
        t.field("mats", &Gui::mats);
        t.field("models", &Gui::models);
    }

    std::vector<std::shared_ptr<host::Material>> mats;
    std::vector<host::Ref<host::GameObject>> models;

    void OnGUI() override;

    bool listMode() const { return toggle_; }
    int currentSky() const { return currentSky_; }

private:
    void choose(int sky);

    bool toggle_ = false;
    int currentSky_ = 0;
};

} // namespace game
