#pragma once
// Lights of the scene. A directional light shines along its object's forward axis; point
// lights fade out over their range. The renderer uses the brightest directional light and the
// four point lights nearest each camera.
#include <utility>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/color.h"

namespace host {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<const char*, LightType> values[] = {{"Directional", LightType::Directional},
                                                                   {"Point", LightType::Point}};
};

class Light : public Behaviour {
public:
    static constexpr const char* typeName = "Light";
    static void Reflect(TypeBuilder<Light>& t) {
        t.field("type", &Light::type);
        t.field("color", &Light::color);
        t.field("intensity", &Light::intensity);
        t.field("range", &Light::range);
    }

    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f};
    float intensity = 1;
    float range = 10;

    void OnEnable() override;
    void OnDisable() override;
    void onRemoved() override;
};

} // namespace host
