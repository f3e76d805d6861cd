#pragma once
// Collects what a Repaint pass draws in layers, then merges them into the frame's draw list:
// the plain GUI by depth (higher depths first, so lower ones cover them), then the windows
// from back to front.
#include <vector>

#include "host/gui/gui_draw_list.h"

namespace host {

class GuiPainter {
public:
    void begin();
    // The layer for the current depth, or for a window (its place in the window order).
    GuiDrawList& target(int depth, int windowOrder);
    // Appends every layer, in drawing order, to out.
    void finish(GuiDrawList& out);
    static void append(GuiDrawList& out, const GuiDrawList& in);

private:
    struct Layer {
        int depth = 0;
        int windowOrder = -1; // -1: not a window
        GuiDrawList list;
    };
    std::vector<Layer> layers_;
    size_t used_ = 0;
    Layer* last_ = nullptr;
};

} // namespace host
