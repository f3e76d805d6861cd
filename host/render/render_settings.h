#pragma once
// Per-scene look: ambient light, distance fog and the sky. A scene carries at most one active
// "RenderSettings" component (on any object); with none, the defaults below apply.
//
//   {"type": "RenderSettings", "ambientSkyColor": [..], "ambientGroundColor": [..],
//    "fog": true, "fogMode": "Linear" | "Exponential" | "ExponentialSquared", "fogColor": [..],
//    "fogDensity": 0.01, "fogStartDistance": 20, "fogEndDistance": 300,
//    "skyTopColor": [..], "skyHorizonColor": [..], "skyGroundColor": [..], "sunSize": 1.5,
//    "skyTexture": "panorama"}
// The sky is a gradient (top, horizon, ground) with a sun disc in the direction the main
// directional light comes from (sunSize in degrees, 0 for none), or, with skyTexture set, a
// panorama texture (longitude across, latitude up) wrapped around the camera.
#include <memory>
#include <utility>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/color.h"
#include "host/render/texture.h"

namespace host {

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static constexpr std::pair<const char*, FogMode> values[] = {
        {"Linear", FogMode::Linear},
        {"Exponential", FogMode::Exponential},
        {"ExponentialSquared", FogMode::ExponentialSquared}};
};

class RenderSettings : public Behaviour {
public:
    static constexpr const char* typeName = "RenderSettings";
    static void Reflect(TypeBuilder<RenderSettings>& t) {
        t.field("ambientSkyColor", &RenderSettings::ambientSkyColor);
        t.field("ambientGroundColor", &RenderSettings::ambientGroundColor);
        t.field("ambientIntensity", &RenderSettings::ambientIntensity);
        t.field("fog", &RenderSettings::fog);
        t.field("fogMode", &RenderSettings::fogMode);
        t.field("fogColor", &RenderSettings::fogColor);
        t.field("fogDensity", &RenderSettings::fogDensity);
        t.field("fogStartDistance", &RenderSettings::fogStartDistance);
        t.field("fogEndDistance", &RenderSettings::fogEndDistance);
        t.field("skyTopColor", &RenderSettings::skyTopColor);
        t.field("skyHorizonColor", &RenderSettings::skyHorizonColor);
        t.field("skyGroundColor", &RenderSettings::skyGroundColor);
        t.field("sunSize", &RenderSettings::sunSize);
        t.field("skyTexture", &RenderSettings::skyTexture);
    }

    Color ambientSkyColor{0.52f, 0.58f, 0.68f};
    Color ambientGroundColor{0.32f, 0.29f, 0.25f};
    float ambientIntensity = 1;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.68f, 0.75f, 0.82f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color skyTopColor{0.22f, 0.42f, 0.78f};
    Color skyHorizonColor{0.72f, 0.8f, 0.88f};
    Color skyGroundColor{0.36f, 0.34f, 0.3f};
    float sunSize = 1.5f;
    std::shared_ptr<Texture> skyTexture;

    // The settings of the current World's scene (the defaults when it has none).
    static const RenderSettings& current();

    void OnEnable() override;
    void OnDisable() override;
    void onRemoved() override;
};

} // namespace host
