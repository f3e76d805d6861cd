/*
 * Tints the whole screen for a limited stretch of game time. FadeIn stores the look and the start,
 * alphaNow turns elapsed time into an alpha, OnGUI draws with it and Update destroys the object at
 * the end. Another FadeIn before then restarts the flash from zero.
 */
#include "host/kits/fps/pain_fade.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/gui/gui.h"
#include "host/kits/fps/screen_fill.h"

namespace host {

void PainFade::FadeIn(Color color, std::shared_ptr<Texture> texture, float duration) {
    color_ = color;
    texture_ = std::move(texture);
    start_ = Time::time();
    duration_ = std::max(0.01f, duration);
    running_ = true;
}

float PainFade::alphaNow() const {
    if (!running_) return 0;
    float t = (Time::time() - start_) / duration_;
    if (t >= 1) return 0;
    // Kept off 0 and 1 because the next line divides by this value and by its complement.
    float rise = std::clamp(riseFraction, 0.01f, 0.99f);
    // With rise 0.15 and t 0.575, k is 1 - 0.425 / 0.85 = 0.5, half way down.
    float k = t < rise ? t / rise : 1 - (t - rise) / (1 - rise);
    // Past full strength the tint would only saturate: it would sit at full for most of the
    // flash and fade in its last moment.
    return std::clamp(color_.a, 0.0f, 1.0f) * std::clamp(k, 0.0f, 1.0f);
}

void PainFade::Update() {
    if (running_ && Time::time() - start_ >= duration_) {
        running_ = false;
        Destroy(Ref<GameObject>(&gameObject()));
    }
}

void PainFade::OnGUI() {
    float a = alphaNow();
    if (a <= 0) return;
    Color saved = GUI::color;
    int savedDepth = GUI::depth;
    GUI::depth = guiDepth;
    GUI::color = Color(color_.r, color_.g, color_.b, a);
    GUI::DrawTexture(Rect(0, 0, float(Screen::width()), float(Screen::height())),
                     texture_ ? texture_ : whiteTexture());
    GUI::color = saved;
    GUI::depth = savedDepth;
}

} // namespace host
