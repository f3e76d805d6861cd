/*
 * Averages the frame rate and shows it in a window. Update adds one sample per frame to accum_ and
 * frames_. The FPSCounter coroutine, started by Start, turns them into text and colour, clears
 * them and waits, while OnGUI draws the latest result.
 */
#include "controls/fps_display.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/gui/gui.h"

namespace game {

void FPS::Start() { StartCoroutine(FPSCounter()); }

void FPS::Update() {
    // A frame of no game time (time scale 0) has no rate of its own; counting it as 0 / 0
    // would spoil the next figure shown after the pause.
    const float dt = host::Time::deltaTime();
    if (dt <= 0) return;
    // Dividing the time scale by game time gives the real rate: at scale 0.5 a 60 fps frame lasts
    // 1/120 s of game time, and 0.5 x 120 = 60.
    accum_ += host::Time::timeScale() / dt;
    ++frames_;
}

host::Sequence FPS::FPSCounter() {
    accum_ = 0;
    // Makes the first figure 0 / 1 = 0 instead of the fallback of 1.
    frames_ = 1;
    for (;;) {
        const float fps = frames_ > 0 ? accum_ / float(frames_) : 1.0f;
        sFPS_ = fmt::format("{:.{}f}", fps, std::clamp(nbDecimal, 0, 10));
        if (fps >= 30)
            color_ = host::Color(0, 1, 0, 1);
        else if (fps <= 10)
            color_ = host::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);
        else
            color_ = host::Color(1, 0, 0, 1);
        accum_ = 0;
        frames_ = 0;
        co_await host::WaitForSeconds{frequency};
    }
}

void FPS::OnGUI() {
    if (!style_) {
        style_ = host::GUI::currentSkin().label;
        style_->normal.textColor = host::Color::white();
        style_->alignment = host::TextAnchor::MiddleCenter;
    }
    host::GUI::color = updateColor ? color_ : host::Color::white();
    startRect = host::GUI::Window(
        0, startRect,
        [this](int) {
            host::GUI::Label(host::Rect(0, 0, startRect.width, startRect.height), sFPS_ + " FPS", *style_);
            if (allowDrag)
                host::GUI::DragWindow(
                    host::Rect(0, 0, float(host::Screen::width()), float(host::Screen::height())));
        },
        "");
}

} // namespace game
