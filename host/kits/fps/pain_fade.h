#pragma once
// The pain flash: a screen-wide tint (with a texture) that rises quickly to its colour and fades
// out over the given time, then removes its object. A colour asked for with an alpha above 1 (a
// heavy hit) flashes at full strength and still fades over the whole time.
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
    // The tint's alpha now (0 when no fade runs), never above 1.
    float alphaNow() const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void Update() override;
    void OnGUI() override;

private:
    Color color_{};
    std::shared_ptr<Texture> texture_;
    float start_ = 0, duration_ = 0;
    bool running_ = false;
};

} // namespace host
