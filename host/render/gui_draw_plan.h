#pragma once
// What the renderer actually draws of a frame's GUI list. Large pictures are cut along their
// texture's coverage cells: fully clear parts are left out, parts of one opaque colour become
// untextured quads (see-through ones of one colour too, blended) and opaque parts are drawn
// without blending, so that a full-screen overlay costs little more than its visible, see-through rim. The
// pixels come out as the whole quad's would; the GUI's own draw list is left as the GUI made it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/gui/gui_draw_list.h"
#include "host/render/texture_coverage.h"

namespace host {

struct GuiPlanBatch {
    std::shared_ptr<Texture> texture; // null: untextured
    Rect clip;                        // as GuiBatch
    bool blended = true;              // false: the pixels drawn are opaque, no blending needed
    bool magnified = false;           // every quad shows at most one texel per pixel
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct GuiDrawPlan {
    std::vector<GuiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<GuiPlanBatch> batches;
    void clear() { vertices.clear(), indices.clear(), batches.clear(); }
};

class GuiPlanner {
public:
    // Quads smaller than this on screen are drawn whole: cutting them saves next to nothing.
    static constexpr float kMinCutPixels = 128.0f * 128.0f;

    // Fills `out` from `list`, in the list's order.
    void plan(const GuiDrawList& list, GuiDrawPlan& out);
    // Forgets the coverage of textures nobody holds any more.
    void sweep();

private:
    struct Covered {
        std::weak_ptr<Texture> source;
        uint64_t version = 0;
        std::vector<std::unique_ptr<TextureCoverage>> byReach; // a few reaches and cell sizes at most
    };
    struct Piece {
        float x0, y0, x1, y1; // screen, y down
        float u0, v0, u1, v1; // v0 at the bottom (y1)
        Color color;
    };
    const TextureCoverage* coverage(const std::shared_ptr<Texture>& t, int reach, int cellTexels);
    bool cutQuad(const GuiBatch& batch, const GuiVertex* quad, GuiDrawPlan& out);
    static void addPiece(GuiDrawPlan& out, const Piece& p, const std::shared_ptr<Texture>& texture,
                         const Rect& clip, bool blended, bool magnified);
    std::unordered_map<const Texture*, Covered> covered_;
    std::vector<float> us_, xs_, vs_, ys_;                 // cell boundaries of the quad being cut
    std::vector<Piece> solid_, tinted_, opaque_, partial_; // its pieces by how they draw
};

} // namespace host
