#pragma once
// A plain white texture the kit's overlays tint to fill the screen with a colour.
#include <memory>

#include "host/render/texture.h"

namespace host {
const std::shared_ptr<Texture>& whiteTexture();
} // namespace host
