#pragma once
// The pain flash: a screen-wide tint (with a texture) that rises quickly to its colour and fades
// out over the given time, then removes its object.
#include <memory>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/color.h"
#include "host/render/texture.h"

namespace host {

class PainFade : public Behaviour {
public:
    static constexpr const char* typeName = "PainFade";
    static void Reflect(TypeBuilder<PainFade>& t) {
        t.field("riseFraction", &PainFade::riseFraction);
        t.field("guiDepth", &PainFade::guiDepth);
    }
    float riseFraction = 0.15f; // part of the time spent rising to full colour
    int guiDepth = -20;         // drawn over the HUD

    void FadeIn(Color color, std::shared_ptr<Texture> texture, float duration);
    // The tint's alpha now (0 when no fade runs).
    float alphaNow() const;
    void Update() override;
    void OnGUI() override;

private:
    Color color_{};
    std::shared_ptr<Texture> texture_;
    float start_ = 0, duration_ = 0;
    bool running_ = false;
};

} // namespace host
