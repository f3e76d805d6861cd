#pragma once
// A small draggable window showing the measured frame rate, green when smooth, red when
// sluggish and yellow when it crawls. The figure is refreshed every `frequency` seconds of game
// time, so it stands still while the game is paused.
#include <optional>
#include <string>

#include "host/core/component.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"
#include "host/gui/gui_style.h"
#include "host/math/color.h"
#include "host/math/rect.h"

namespace game {

class FPS : public host::Behaviour {
public:
    static constexpr const char* typeName = "FPS";
    static void Reflect(host::TypeBuilder<FPS>& t) {
        t.field("startRect", &FPS::startRect);
        t.field("updateColor", &FPS::updateColor);
        t.field("allowDrag", &FPS::allowDrag);
        t.field("frequency", &FPS::frequency);
        t.field("nbDecimal", &FPS::nbDecimal);
        t.method("FPSCounter", &FPS::FPSCounter);
    }

    host::Rect startRect{10, 10, 75, 50}; // GUI pixels; dragging moves it
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f; // seconds of game time between refreshes
    int nbDecimal = 1;      // decimals shown, 0 to 10

    void Start() override;
    void Update() override;
    void OnGUI() override;
    // Refreshes the text and colour from the frames counted since the last refresh, forever.
    host::Sequence FPSCounter();

    const std::string& text() const { return sFPS_; }
    host::Color color() const { return color_; }

private:
    host::Color color_ = host::Color::white();
    std::string sFPS_;
    std::optional<host::GUIStyle> style_;
    float accum_ = 0;
    int frames_ = 0;
};

} // namespace game
