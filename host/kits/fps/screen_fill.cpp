/*
 * Builds a small white texture on the first call and hands the same shared one to every later
 * caller.
 */
#include "host/kits/fps/screen_fill.h"

#include "host/render/texture.h"

namespace host {

const std::shared_ptr<Texture>& whiteTexture() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(4, 4, "fps_white");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                t->SetPixel(x, y, Color::white());
        t->Apply();
        return t;
    }();
    return white;
}

} // namespace host
