/*
 * Covers the screen with a colour whose alpha follows real time. FadeAndLoadLevel sets the clock
 * and direction, OnGUI draws with the alpha alphaNow works out, and Update acts once when the
 * length has passed: a fade-in destroys the object, a fade-out reloads the active scene.
 */
#include "host/kits/fps/level_load_fade.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/gui/gui.h"
#include "host/kits/fps/screen_fill.h"
#include "host/scene/scene_list.h"

namespace host {

void LevelLoadFade::Start() {
    if (fadeInOnStart && !running_) FadeAndLoadLevel(fadeColor, fadeLength, true);
}

void LevelLoadFade::FadeAndLoadLevel(Color color, float length, bool fadeIn) {
    fadeColor = color;
    // The floor keeps the division in alphaNow away from zero.
    fadeLength = std::max(0.01f, length);
    fadeIn_ = fadeIn;
    // Real time: a restart also runs while the game is slowed or stopped.
    start_ = Time::realtimeSinceStartup();
    running_ = true;
}

float LevelLoadFade::alphaNow() const {
    // After a fade-out the colour stays solid while the scene is loading again; before any fade
    // nothing is drawn.
    if (!running_) return reloaded_ ? 1.0f : 0.0f;
    float t = std::clamp((Time::realtimeSinceStartup() - start_) / fadeLength, 0.0f, 1.0f);
    return fadeIn_ ? 1 - t : t;
}

void LevelLoadFade::Update() {
    if (!running_ || Time::realtimeSinceStartup() - start_ < fadeLength) return;
    running_ = false;
    if (fadeIn_) {
        Destroy(Ref<GameObject>(&gameObject()));
    } else if (!reloaded_) {
        reloaded_ = true;
        SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    }
}

void LevelLoadFade::OnGUI() {
    float a = alphaNow() * fadeColor.a;
    if (a <= 0) return;
    // Colour and depth are shared GUI state, so both are put back after drawing.
    Color saved = GUI::color;
    int savedDepth = GUI::depth;
    GUI::depth = guiDepth;
    GUI::color = Color(fadeColor.r, fadeColor.g, fadeColor.b, a);
    GUI::DrawTexture(Rect(0, 0, float(Screen::width()), float(Screen::height())), whiteTexture());
    GUI::color = saved;
    GUI::depth = savedDepth;
}

} // namespace host
