#pragma once
// The "texture" asset kind: content/textures/NAME.png, or a recipe content/textures/NAME.json
// that paints the pixels:
//
//   {"width": 256, "height": 256, "wrap": "Repeat" | "Clamp", "filter": "Point" | "Bilinear" | "Trilinear",
//    "layers": [layer, ...]}
//
// Layers paint in order over a transparent start, each blended "over" (default), "multiply"
// or "add" ("blend" key). Positions are fractions of the width and height from the bottom-left;
// lengths (radius, width, softness, thickness, gap, length, size) are fractions of the shorter side.
//   {"type": "fill", "color": c}
//   {"type": "gradient", "from": c, "to": c, "direction": "vertical" | "horizontal" | "radial"}
//       (vertical runs from the bottom up, radial from the centre out)
//   {"type": "noise", "from": c, "to": c, "scale": 8, "octaves": 4, "seed": 1}
//       (tiling value noise; scale is the number of cells across)
//   {"type": "circle", "center": [x, y], "radius": r, "color": c, "softness": s}
//   {"type": "ring", "center": [x, y], "radius": r, "width": w, "color": c, "softness": s}
//   {"type": "roundedRect", "rect": [x, y, w, h], "radius": r, "color": c, "softness": s}
//   {"type": "crosshair", "center": [x, y], "length": l, "thickness": t, "gap": g, "color": c, "dot": true}
//   {"type": "text", "text": "PLAY", "size": s, "center": [x, y], "color": c, "bold": true}
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/render/texture.h"
#include "host/scene/baked_cache.h"

namespace host {

class ContentDiagnostics;

std::shared_ptr<Texture> loadTexture(const std::string& name, ContentDiagnostics& diag);
// Paints every recipe under content/textures that the baked-asset cache does not hold yet, on
// `threads` threads, and stores the clean ones there, so that the loads that follow read them
// back. Nothing happens without a cache folder. Returns how many recipes were painted.
size_t bakeTextureRecipes(int threads);
// The same work as jobs, to be run together with other kinds' (runBakeJobs); the recipes are read
// on `threads` threads.
std::vector<BakeJob> textureBakeJobs(int threads);
// Paints a recipe; `label` names it in fault reports.
std::shared_ptr<Texture> paintTextureRecipe(const nlohmann::json& recipe, const std::string& label,
                                            ContentDiagnostics& diag);

} // namespace host
