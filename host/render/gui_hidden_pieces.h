#pragma once
// Leaves out of a GUI plan what a later opaque piece paints over anyway. The HUD draws some of
// its layers under others (the red damage edge goes down before the scope's black surround), and
// on a software driver every blended pixel costs about as much as four opaque ones, so the parts
// of a piece that cannot show are better not drawn at all. Everything that shows keeps its order.
#include <vector>

#include "host/render/gui_draw_plan.h"

namespace host {

class GuiHiddenPieces {
public:
    // Rewrites `plan` without the pixels of its blended pieces that a later unblended piece wholly
    // covers: plain rectangles are trimmed to what stays visible, anything else is kept whole
    // unless it is hidden entirely. The picture drawn is the same.
    void drop(GuiDrawPlan& plan);

    // A box of whole pixels on the GUI's picture (columns x0..x1-1, rows y0..y1-1, y down).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    // The smallest box holding every pixel of a `width` by `height` picture that the opaque plain
    // rectangles of the plan last given to drop() leave unpainted; empty when they paint it all.
    // Outside it, whatever is drawn before the GUI cannot show.
    Box openBox(int width, int height);

    // Leaves out of `plan` the parts outside `keep` of opaque untextured rectangles of one colour
    // that nothing drawn before them in the plan reaches under: a picture cleared to that colour
    // and drawn on only inside `keep` before the GUI shows the same without them. Returns whether
    // any part was left out, and their colour.
    bool leaveToClear(GuiDrawPlan& plan, const Box& keep, Color& color);

private:
    // Pieces drawn before a rectangle that are looked through to see whether one reaches under it;
    // past these many, the rest of the plan is kept as it is.
    static constexpr size_t kMaxDrawnBefore = 256;

    void rebuild(GuiDrawPlan& plan); // from kept_ and added_
    void trimBatch(const GuiDrawPlan& in, const GuiPlanBatch& b, size_t coversAfter,
                   std::vector<uint32_t>& kept);
    bool hidden(const Box& box, size_t coversAfter);
    // The parts of `box` not under the covers, as boxes; false when nothing is covered.
    bool visibleParts(const Box& box, size_t coversAfter);

    std::vector<Box> covers_;                 // opaque pieces, from the plan's end backwards
    std::vector<std::vector<uint32_t>> kept_; // each batch's indices once trimmed
    std::vector<GuiVertex> added_;            // vertices of trimmed rectangles
    std::vector<Box> near_, parts_, drawn_;   // scratch
    std::vector<int> bands_;
    std::vector<std::pair<int, int>> spans_;
    GuiDrawPlan out_;
};

} // namespace host
