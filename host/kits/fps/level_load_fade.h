#pragma once
// The level fade: from a colour (black) to the picture when a level starts, or from the picture
// to the colour and then a reload of the current scene (restart).
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/color.h"

namespace host {

class LevelLoadFade : public Behaviour {
public:
    static constexpr const char* typeName = "LevelLoadFade";
    static void Reflect(TypeBuilder<LevelLoadFade>& t) {
        t.field("fadeColor", &LevelLoadFade::fadeColor);
        t.field("fadeLength", &LevelLoadFade::fadeLength);
        t.field("fadeInOnStart", &LevelLoadFade::fadeInOnStart);
        t.field("guiDepth", &LevelLoadFade::guiDepth);
    }
    Color fadeColor = Color::black();
    float fadeLength = 2;       // seconds
    bool fadeInOnStart = false; // a copy spawned at a level's start fades in by itself
    int guiDepth = -30;

    // fadeIn: from the colour to the picture, then the object goes. Otherwise to the colour, then
    // the current scene loads again.
    void FadeAndLoadLevel(Color color, float length, bool fadeIn);
    float alphaNow() const;
    bool reloadRequested() const { return reloaded_; }

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    bool running_ = false, fadeIn_ = true, reloaded_ = false;
    float start_ = 0;
};

} // namespace host
