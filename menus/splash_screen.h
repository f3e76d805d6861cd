#pragma once
// The campaign's splash: a picture over the whole screen for five seconds, then the campaign
// main menu. Every GUI pass schedules one more hand-over five seconds later; the first to run
// loads the menu, and the load drops the rest.
#include <memory>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/render/texture.h"

namespace game {

class SplashScreen1 : public host::Behaviour {
public:
    static constexpr const char* typeName = "SplashScreen1";
    static void Reflect(host::TypeBuilder<SplashScreen1>& t) {
        t.field("splashTexture", &SplashScreen1::splashTexture);
        t.method("LoadMenueScene", &SplashScreen1::LoadMenueScene);
    }

    std::shared_ptr<host::Texture> splashTexture;

    static constexpr float handOverDelay = 5;

    void Start() override;
    void OnGUI() override;
    void LoadMenueScene();
};

} // namespace game
