/*
 * Sorts a texture's pixels into a grid of cells, so a caller can ask per cell whether it is clear,
 * one colour or mixed. The constructor does all the work in one pass and keeps nothing of the
 * texture, so later changes to the pixels or wrap mode need a new object. The lookups then just
 * index the stored grid.
 */
#include "host/render/texture_coverage.h"

#include <algorithm>
#include <cstring>

#include "host/render/texture.h"

namespace host {
namespace {

int wrapIndex(int i, int size, bool repeat) {
    // C++ remainders keep the sign, hence the second step: -1 in size 8 gives -1, then 7.
    if (repeat) return ((i % size) + size) % size;
    return i < 0 ? 0 : i >= size ? size - 1 : i;
}

} // namespace

TextureCoverage::TextureCoverage(const Texture& t, int reach, int cellTexels)
    : reach_(reach < 0 ? 0 : reach), cell_(cellTexels < 1 ? 1 : cellTexels) {
    const int w = t.width(), h = t.height();
    const auto& px = t.pixels();
    // Returning here leaves columns and rows at 0, so callers looping over the grid do nothing.
    if (w <= 0 || h <= 0 || px.size() < size_t(w) * size_t(h) * 4) return;
    // Rounds up: 100 texels in cells of 16 give 7 columns, the last covering 96 to 99.
    columns_ = (w + cell_ - 1) / cell_;
    rows_ = (h + cell_ - 1) / cell_;
    cells_.assign(size_t(columns_) * size_t(rows_), CellCover::Partial);
    solid_.assign(cells_.size(), 0);
    const bool repeat = t.wrapMode == TextureWrap::Repeat;
    // The texel columns a cell's samples reach, resolved once per cell column.
    std::vector<int> xs;
    for (int cy = 0; cy < rows_; ++cy) {
        const int y0 = cy * cell_ - reach_, y1 = std::min(h, (cy + 1) * cell_) + reach_;
        for (int cx = 0; cx < columns_; ++cx) {
            const int x0 = cx * cell_ - reach_, x1 = std::min(w, (cx + 1) * cell_) + reach_;
            xs.clear();
            for (int x = x0; x < x1; ++x)
                xs.push_back(wrapIndex(x, w, repeat));
            uint32_t first = 0;
            std::memcpy(&first, &px[(size_t(wrapIndex(y0, h, repeat)) * size_t(w) + size_t(xs[0])) * 4], 4);
            bool clear = true, opaque = true, uniform = true;
            for (int y = y0; y < y1 && (clear || opaque || uniform); ++y) {
                const uint8_t* row = &px[size_t(wrapIndex(y, h, repeat)) * size_t(w) * 4];
                for (int x : xs) {
                    const uint8_t* p = row + size_t(x) * 4;
                    clear = clear && p[3] == 0;
                    opaque = opaque && p[3] == 255;
                    uint32_t v = 0;
                    std::memcpy(&v, p, 4);
                    uniform = uniform && v == first;
                }
            }
            const size_t i = size_t(cy) * size_t(columns_) + size_t(cx);
            // Clear comes first, so transparent texels of differing hidden colours still count as
            // clear. Tint is reached with alpha 1 to 254 only.
            cells_[i] = clear               ? CellCover::Clear
                        : opaque && uniform ? CellCover::Solid
                        : opaque            ? CellCover::Opaque
                        : uniform           ? CellCover::Tint
                                            : CellCover::Partial;
            solid_[i] = first;
        }
    }
}

// Does no range check: x and y must lie inside the grid.
Color TextureCoverage::solidColor(int x, int y) const {
    uint8_t b[4];
    std::memcpy(b, &solid_[size_t(y) * size_t(columns_) + size_t(x)], 4);
    return Color(b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f);
}

} // namespace host
