/*
 * Gathers drawing into separate lists, one per depth or window order, and joins them into one at
 * the end. A pass calls begin, then target for a list to draw into, then finish, which sorts the
 * layers in use and appends them.
 */
#include "host/gui/gui_painter.h"

#include <algorithm>

namespace host {

void GuiPainter::begin() {
    for (auto& l : layers_)
        l.list.clear();
    used_ = 0;
    last_ = nullptr;
}

// The reference holds until a later call grows layers_, so fetch it again after asking for another
// layer.
GuiDrawList& GuiPainter::target(int depth, int windowOrder) {
    if (windowOrder >= 0) depth = 0;
    if (last_ && last_->depth == depth && last_->windowOrder == windowOrder) return last_->list;
    for (size_t i = 0; i < used_; ++i)
        if (layers_[i].depth == depth && layers_[i].windowOrder == windowOrder)
            return (last_ = &layers_[i])->list;
    if (used_ == layers_.size()) layers_.emplace_back();
    Layer& l = layers_[used_++];
    l.depth = depth, l.windowOrder = windowOrder;
    l.list.clear();
    last_ = &l;
    return l.list;
}

void GuiPainter::append(GuiDrawList& out, const GuiDrawList& in) {
    // Offsets are taken before the insert: with 4 vertices and 6 indices in out, index 2 becomes 6
    // and a batch at 0 moves to 6.
    uint32_t base = uint32_t(out.vertices.size()), firstIndex = uint32_t(out.indices.size());
    out.vertices.insert(out.vertices.end(), in.vertices.begin(), in.vertices.end());
    for (uint32_t i : in.indices)
        out.indices.push_back(i + base);
    for (GuiBatch b : in.batches) {
        b.firstIndex += firstIndex;
        GuiBatch* last = out.batches.empty() ? nullptr : &out.batches.back();
        // Merging only neighbours with the same texture and clip keeps the drawing order.
        if (last && last->texture == b.texture && last->clip == b.clip &&
            last->firstIndex + last->indexCount == b.firstIndex)
            last->indexCount += b.indexCount;
        else
            out.batches.push_back(b);
    }
}

void GuiPainter::finish(GuiDrawList& out) {
    std::vector<Layer*> order;
    for (size_t i = 0; i < used_; ++i)
        order.push_back(&layers_[i]);
    std::stable_sort(order.begin(), order.end(), [](const Layer* a, const Layer* b) {
        if ((a->windowOrder >= 0) != (b->windowOrder >= 0)) return a->windowOrder < 0;
        if (a->windowOrder >= 0) return a->windowOrder < b->windowOrder;
        return a->depth > b->depth;
    });
    for (Layer* l : order)
        append(out, l->list);
}

} // namespace host
