#pragma once
// Which parts of a texture are see-through, solid or in between, on a grid of square cells.
// The GUI's large pictures (the scope overlay, dialog backdrops) are mostly either clear or one
// opaque colour; knowing where lets the renderer skip the clear parts and fill the solid ones
// without sampling or blending, which on a software driver is most of a full-screen layer's cost.
#include <cstdint>
#include <vector>

#include "host/math/color.h"

namespace host {

class Texture;

enum class CellCover : uint8_t {
    Clear,   // every texel fully transparent: drawing it changes nothing
    Solid,   // every texel opaque and of one colour
    Opaque,  // every texel opaque
    Partial, // anything else
    Tint,    // every texel see-through and of one colour: a plain blended fill draws it
};

class TextureCoverage {
public:
    static constexpr int kCellTexels = 16;

    // Classifies each cell of `cellTexels` squared texels together with `reach` texels around it
    // (what a filtered sample near the cell's edge can still pick up), wrapping or clamping at the
    // borders as the texture samples. An empty texture or one without all its pixels has no cells.
    TextureCoverage(const Texture& t, int reach, int cellTexels = kCellTexels);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int reach() const { return reach_; }
    int cellTexels() const { return cell_; }
    // Cell column x, row y (row 0 at the texture's bottom, as its pixels).
    CellCover cover(int x, int y) const { return cells_[size_t(y) * size_t(columns_) + size_t(x)]; }
    // The colour of a Solid or Tint cell.
    Color solidColor(int x, int y) const;

private:
    int columns_ = 0, rows_ = 0, reach_ = 0, cell_ = kCellTexels;
    std::vector<CellCover> cells_;
    std::vector<uint32_t> solid_; // RGBA bytes of each cell, meaningful for Solid cells
};

} // namespace host
