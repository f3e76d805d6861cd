#pragma once
// Rounded panel images made in code for skins: a vertical gradient fill, an outline and a soft
// highlight along the top, with anti-aliased corners. Drawn in nine slices, so one small image
// serves panels of any size.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/math/color.h"
#include "host/render/texture.h"

namespace host {

struct PanelRecipe {
    int size = 32;       // the image is size × size pixels
    float radius = 8;    // corner radius in pixels
    float edgeWidth = 2; // outline width in pixels (0: none)
    Color fillTop{0.1f, 0.12f, 0.14f, 0.78f};
    Color fillBottom{0.05f, 0.06f, 0.07f, 0.82f};
    Color edge{1, 1, 1, 0.25f};
    Color highlight{1, 1, 1, 0.12f}; // a line just inside the top edge
    // Pixels at each edge that must stay unstretched to keep the corners round.
    int border() const { return int(radius + edgeWidth + 1.0f); }
};

std::shared_ptr<Texture> makePanelTexture(const PanelRecipe& recipe, std::string name = "panel");

// Reads {"size", "radius", "edgeWidth", "fillTop", "fillBottom", "fill", "edge", "highlight"}.
bool readPanelRecipe(const nlohmann::json& j, PanelRecipe& out, std::string& problem);

} // namespace host
