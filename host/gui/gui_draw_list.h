#pragma once
// What the GUI drew this frame, in screen pixels with the origin at the top-left: textured,
// tinted triangles in batches. The GUI module fills it (a World service, cleared at the start
// of each frame's GUI); the renderer draws it over the cameras' picture.
#include <cstdint>
#include <memory>
#include <vector>

#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector.h"
#include "host/render/texture.h"

namespace host {

struct GuiVertex {
    Vector2 position; // pixels, top-left origin, y down
    Vector2 uv;       // texture coordinates, (0, 0) at the texture's bottom-left
    Color color;      // multiplies the texture; a null texture is plain white
};

struct GuiBatch {
    std::shared_ptr<Texture> texture; // null: untextured
    Rect clip;                        // pixels, top-left origin; width 0 means no clipping
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class GuiDrawList {
public:
    std::vector<GuiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<GuiBatch> batches;

    void clear() { vertices.clear(), indices.clear(), batches.clear(); }
    // A rectangle with texture coordinates uv (x, y, width, height in 0..1, bottom-left origin).
    void addQuad(const Rect& r, const Rect& uv, const Color& color, const std::shared_ptr<Texture>& texture,
                 const Rect& clip = {}) {
        uint32_t base = uint32_t(vertices.size());
        vertices.push_back({{r.x, r.y}, {uv.x, uv.y + uv.height}, color});
        vertices.push_back({{r.x + r.width, r.y}, {uv.x + uv.width, uv.y + uv.height}, color});
        vertices.push_back({{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y}, color});
        vertices.push_back({{r.x, r.y + r.height}, {uv.x, uv.y}, color});
        const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        GuiBatch* last = batches.empty() ? nullptr : &batches.back();
        if (!last || last->texture != texture || !(last->clip == clip))
            batches.push_back({texture, clip, uint32_t(indices.size()), 0}), last = &batches.back();
        indices.insert(indices.end(), quad, quad + 6);
        last->indexCount += 6;
    }
};

} // namespace host
