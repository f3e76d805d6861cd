#include "host/render/gui_draw_plan.h"

#include <algorithm>
#include <cmath>

#include "host/render/texture.h"

namespace host {
namespace {

// Furthest a filtered sample reaches from the texel under it, in texels, when the texture is
// shown at `texelsPerPixel`; 0 when the cells cannot tell (minified too far to be worth it).
int sampleReach(const Texture& t, float texelsPerPixel) {
    if (t.filterMode == TextureFilter::Point || texelsPerPixel <= 1.0f) return 1;
    // A mipmap level's texel spans 2^level texels, and a bilinear tap one more of them; one level
    // above the nominal one covers trilinear blending and the driver's rounding of the level.
    const int level = int(std::ceil(std::log2(texelsPerPixel))) + 1;
    if (level > 5) return 0;
    return 2 << level;
}

// Texels on a side of the cells a quad is cut along. Cells of 16 texels suit a picture shown at
// about its size; a strongly enlarged one (the damage edge stretches 64 texels over the screen)
// is judged on smaller cells, down to 2 texels, as long as they stay 16 pixels or more on screen,
// so that its pieces hug what it shows.
int cellTexelsFor(float texelsPerPixel) {
    constexpr float minCellPixels = 16;
    int cell = TextureCoverage::kCellTexels;
    while (cell > 2 && float(cell / 2) >= minCellPixels * texelsPerPixel)
        cell /= 2;
    return cell;
}

void addIndices(GuiDrawPlan& out, const std::shared_ptr<Texture>& texture, const Rect& clip, bool blended,
                bool magnified, const uint32_t* idx, size_t count) {
    GuiPlanBatch* last = out.batches.empty() ? nullptr : &out.batches.back();
    if (!last || last->texture != texture || !(last->clip == clip) || last->blended != blended ||
        last->magnified != magnified || last->firstIndex + last->indexCount != out.indices.size()) {
        out.batches.push_back({texture, clip, blended, magnified, uint32_t(out.indices.size()), 0});
        last = &out.batches.back();
    }
    out.indices.insert(out.indices.end(), idx, idx + count);
    last->indexCount += uint32_t(count);
}

bool sameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Texels per screen pixel of a quad as GuiDrawList::addQuad lays it out, along its denser axis;
// infinite for any other shape (turned, mirrored or empty).
float texelsPerPixel(const Texture& t, const GuiVertex* v) {
    const float x0 = v[0].position.x, y0 = v[0].position.y, x1 = v[2].position.x, y1 = v[2].position.y;
    const float u0 = v[0].uv.x, v1 = v[0].uv.y, u1 = v[2].uv.x, v0 = v[2].uv.y;
    if (!(x1 > x0 && y1 > y0 && u1 > u0 && v1 > v0)) return INFINITY;
    if (v[1].position.x != x1 || v[1].position.y != y0 || v[3].position.x != x0 || v[3].position.y != y1)
        return INFINITY;
    if (v[1].uv.x != u1 || v[1].uv.y != v1 || v[3].uv.x != u0 || v[3].uv.y != v0) return INFINITY;
    return std::max((u1 - u0) * float(t.width()) / (x1 - x0), (v1 - v0) * float(t.height()) / (y1 - y0));
}

} // namespace

void GuiPlanner::addPiece(GuiDrawPlan& out, const Piece& p, const std::shared_ptr<Texture>& texture,
                          const Rect& clip, bool blended, bool magnified) {
    const uint32_t b = uint32_t(out.vertices.size());
    out.vertices.push_back({{p.x0, p.y0}, {p.u0, p.v1}, p.color});
    out.vertices.push_back({{p.x1, p.y0}, {p.u1, p.v1}, p.color});
    out.vertices.push_back({{p.x1, p.y1}, {p.u1, p.v0}, p.color});
    out.vertices.push_back({{p.x0, p.y1}, {p.u0, p.v0}, p.color});
    const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    addIndices(out, texture, clip, blended, magnified, quad, 6);
}

void GuiPlanner::plan(const GuiDrawList& list, GuiDrawPlan& out) {
    out.clear();
    out.vertices = list.vertices;
    const size_t vertexCount = list.vertices.size();
    for (const GuiBatch& b : list.batches) {
        if (b.indexCount == 0 || size_t(b.firstIndex) + b.indexCount > list.indices.size()) continue;
        const uint32_t* idx = &list.indices[b.firstIndex];
        size_t i = 0;
        for (; i + 6 <= b.indexCount; i += 6) {
            const uint32_t q = idx[i];
            const bool isQuad = idx[i + 1] == q + 1 && idx[i + 2] == q + 2 && idx[i + 3] == q &&
                                idx[i + 4] == q + 2 && idx[i + 5] == q + 3 && size_t(q) + 3 < vertexCount;
            if (isQuad && b.texture && cutQuad(b, &list.vertices[q], out)) continue;
            const bool magnified =
                isQuad && b.texture && texelsPerPixel(*b.texture, &list.vertices[q]) <= 1.0f;
            addIndices(out, b.texture, b.clip, true, magnified, idx + i, 6);
        }
        if (i < b.indexCount) addIndices(out, b.texture, b.clip, true, false, idx + i, b.indexCount - i);
    }
}

bool GuiPlanner::cutQuad(const GuiBatch& batch, const GuiVertex* v, GuiDrawPlan& out) {
    // Only the plain rectangles GuiDrawList::addQuad makes, with their texture upright.
    const Texture& tex = *batch.texture;
    const float density = texelsPerPixel(tex, v);
    if (!std::isfinite(density)) return false;
    const float x0 = v[0].position.x, y0 = v[0].position.y, x1 = v[2].position.x, y1 = v[2].position.y;
    const float u0 = v[0].uv.x, v1 = v[0].uv.y, u1 = v[2].uv.x, v0 = v[2].uv.y;
    const Color tint = v[0].color;
    if (!sameColor(tint, v[1].color) || !sameColor(tint, v[2].color) || !sameColor(tint, v[3].color))
        return false;
    if ((x1 - x0) * (y1 - y0) < kMinCutPixels) return false;
    if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return false; // repeats: drawn whole

    const float w = float(tex.width()), h = float(tex.height());
    const int reach = sampleReach(tex, density);
    if (reach == 0) return false;
    const int cellTexels = cellTexelsFor(density);
    const TextureCoverage* cov = coverage(batch.texture, reach, cellTexels);
    if (!cov || cov->columns() == 0) return false;

    // Cell boundaries inside the quad, as texture coordinates and as screen positions. The
    // outermost ones are the quad's own, so that the pieces fill exactly its rectangle.
    const float cell = float(cellTexels);
    const int c0 = std::clamp(int(std::floor(u0 * w / cell)), 0, cov->columns() - 1);
    const int c1 = std::clamp(int(std::ceil(u1 * w / cell)), c0 + 1, cov->columns());
    const int r0 = std::clamp(int(std::floor(v0 * h / cell)), 0, cov->rows() - 1);
    const int r1 = std::clamp(int(std::ceil(v1 * h / cell)), r0 + 1, cov->rows());
    us_.clear(), xs_.clear(), vs_.clear(), ys_.clear();
    for (int c = c0; c <= c1; ++c) {
        const float u = c == c0 ? u0 : c == c1 ? u1 : float(c) * cell / w;
        us_.push_back(u);
        xs_.push_back(c == c0 ? x0 : c == c1 ? x1 : x0 + (u - u0) * (x1 - x0) / (u1 - u0));
    }
    for (int r = r0; r <= r1; ++r) {
        const float vv = r == r0 ? v0 : r == r1 ? v1 : float(r) * cell / h;
        vs_.push_back(vv);
        ys_.push_back(r == r0 ? y1 : r == r1 ? y0 : y1 - (vv - v0) * (y1 - y0) / (v1 - v0));
    }

    // Runs of like cells along each row of cells, sorted into what draws alike.
    solid_.clear(), tinted_.clear(), opaque_.clear(), partial_.clear();
    for (int r = r0; r < r1; ++r) {
        const size_t row = size_t(r - r0);
        for (int c = c0; c < c1;) {
            const CellCover kind = cov->cover(c, r);
            const bool plain = kind == CellCover::Solid || kind == CellCover::Tint;
            const Color solid = plain ? cov->solidColor(c, r) : Color();
            int end = c + 1;
            while (end < c1 && cov->cover(end, r) == kind &&
                   (!plain || sameColor(cov->solidColor(end, r), solid)))
                ++end;
            const size_t a = size_t(c - c0), z = size_t(end - c0);
            Piece p{xs_[a], ys_[row + 1], xs_[z], ys_[row], us_[a], vs_[row], us_[z], vs_[row + 1], tint};
            if (plain) {
                p.color = Color(tint.r * solid.r, tint.g * solid.g, tint.b * solid.b, tint.a * solid.a);
                (kind == CellCover::Solid ? solid_ : tinted_).push_back(p);
            } else if (kind == CellCover::Opaque) {
                opaque_.push_back(p);
            } else if (kind == CellCover::Partial) {
                partial_.push_back(p);
            }
            c = end;
        }
    }
    // The pieces do not overlap, so their order among themselves does not matter.
    const bool seeThrough = tint.a < 1.0f, magnified = density <= 1.0f;
    for (const Piece& p : solid_)
        addPiece(out, p, nullptr, batch.clip, seeThrough, false);
    for (const Piece& p : tinted_)
        addPiece(out, p, nullptr, batch.clip, true, false);
    for (const Piece& p : opaque_)
        addPiece(out, p, batch.texture, batch.clip, seeThrough, magnified);
    for (const Piece& p : partial_)
        addPiece(out, p, batch.texture, batch.clip, true, magnified);
    return true;
}

const TextureCoverage* GuiPlanner::coverage(const std::shared_ptr<Texture>& t, int reach, int cellTexels) {
    Covered& c = covered_[t.get()];
    if (c.source.lock() != t || c.version != t->version()) {
        c.source = t, c.version = t->version();
        c.byReach.clear();
    }
    for (const auto& cov : c.byReach)
        if (cov->reach() == reach && cov->cellTexels() == cellTexels) return cov.get();
    c.byReach.push_back(std::make_unique<TextureCoverage>(*t, reach, cellTexels));
    return c.byReach.back().get();
}

void GuiPlanner::sweep() {
    for (auto it = covered_.begin(); it != covered_.end();)
        it = it->second.source.expired() ? covered_.erase(it) : std::next(it);
}

} // namespace host
