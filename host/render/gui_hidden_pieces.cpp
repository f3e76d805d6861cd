/*
 * Thins out a GUI draw plan before it is drawn. drop walks the batches from last to first,
 * collects in covers_ the pixel boxes that opaque rectangles surely paint, and cuts or leaves out
 * blended pieces under them; hidden and openBox answer from the covers it leaves behind.
 * leaveToClear is a separate pass, first to last, for opaque rectangles that a clear can replace.
 * Both passes gather indices per batch in kept_ and new corners in added_, from which rebuild
 * makes the new plan. These lists are shared members, so calls on one object must not overlap.
 */
#include "host/render/gui_hidden_pieces.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace host {
namespace {

using Box = GuiHiddenPieces::Box;

// Past what the rasteriser's snapping of positions can move an edge, in pixels.
constexpr float kEdgeSlack = 1.0f / 64.0f;

// Clamped first, since converting a float outside int's range is undefined; at 1e8 the sum of two
// results still fits an int.
int toInt(float v) { return int(std::clamp(v, -1.0e8f, 1.0e8f)); }

// Columns whose pixel centre (i + 0.5) lies within [a, b], a little widened: what a piece
// spanning a..b may draw.
void mayDraw(float a, float b, int& lo, int& hi) {
    // hi is one past the last column. An edge at 10.5 runs through the centre of pixel 10: here lo
    // is 10, so the pixel counts as possibly drawn, while surelyDraws gives 11.
    lo = toInt(std::ceil(a - kEdgeSlack - 0.5f));
    hi = toInt(std::floor(b + kEdgeSlack - 0.5f)) + 1;
}

// Columns whose pixel centre lies within [a, b], a little narrowed: what a piece surely draws.
void surelyDraws(float a, float b, int& lo, int& hi) {
    // Covers built from this err towards too small, so nothing is dropped on the strength of a
    // pixel the rasteriser might skip.
    lo = toInt(std::ceil(a + kEdgeSlack - 0.5f));
    hi = toInt(std::floor(b - kEdgeSlack - 0.5f)) + 1;
}

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The pixels the renderer's scissor lets through for a batch's clip.
Box clipBox(const Rect& clip) {
    // A width of 0 or less means no clip, but a height of 0 or less lets nothing through.
    // Otherwise x 10.6 with width 20.2 gives columns 10 up to, but not including, 31.
    if (!(clip.width > 0)) return {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    const int x = toInt(std::floor(clip.x)), y = toInt(std::floor(clip.y));
    return {x, y, x + toInt(std::ceil(clip.width)), y + std::max(0, toInt(std::ceil(clip.height)))};
}

bool sameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Indices q, q+1, q+2, q, q+2, q+3 over an upright rectangle with its texture laid straight
// across it and one colour, as GuiDrawList::addQuad and the planner make them.
bool plainRect(const GuiDrawPlan& p, const uint32_t* idx) {
    const uint32_t q = idx[0];
    if (idx[1] != q + 1 || idx[2] != q + 2 || idx[3] != q || idx[4] != q + 2 || idx[5] != q + 3 ||
        size_t(q) + 3 >= p.vertices.size())
        return false;
    const GuiVertex* v = &p.vertices[q];
    // Corners run clockwise from the top left. The strict comparisons also ensure a non-zero width
    // and height, by which trimBatch divides.
    return v[1].position.x == v[2].position.x && v[0].position.x == v[3].position.x &&
           v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
           v[2].position.x > v[0].position.x && v[2].position.y > v[0].position.y && v[0].uv.y == v[1].uv.y &&
           v[2].uv.y == v[3].uv.y && v[1].uv.x == v[2].uv.x && v[0].uv.x == v[3].uv.x &&
           sameColor(v[0].color, v[1].color) && sameColor(v[0].color, v[2].color) &&
           sameColor(v[0].color, v[3].color);
}

// The corners' bounds of the piece of `n` indices at `idx` and the pixels it may draw inside
// `clip`; false when a corner is missing or not finite.
struct PieceBounds {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    Box box;
};
bool pieceBounds(const GuiDrawPlan& p, const uint32_t* idx, uint32_t n, const Box& clip, PieceBounds& out) {
    out = {};
    for (uint32_t k = 0; k < n; ++k) {
        if (idx[k] >= p.vertices.size()) return false;
        const Vector2 v = p.vertices[idx[k]].position;
        out.x0 = std::min(out.x0, v.x), out.y0 = std::min(out.y0, v.y);
        out.x1 = std::max(out.x1, v.x), out.y1 = std::max(out.y1, v.y);
    }
    if (!std::isfinite(out.x0 + out.y0 + out.x1 + out.y1)) return false;
    mayDraw(out.x0, out.x1, out.box.x0, out.box.x1);
    mayDraw(out.y0, out.y1, out.box.y0, out.box.y1);
    out.box = intersect(out.box, clip);
    return true;
}

} // namespace

// Fills parts_ with what the first coversAfter covers leave open of box. False means no cover
// touches it: parts_ is then empty although all of box shows, so callers must look at the result
// first. True with empty parts_ means fully hidden. Box (0, 0, 10, 10) under a cover (0, 4, 6, 8)
// gives (0, 0, 10, 4), (6, 4, 10, 8) and (0, 8, 10, 10).
bool GuiHiddenPieces::visibleParts(const Box& box, size_t coversAfter) {
    near_.clear(), parts_.clear();
    for (size_t i = 0; i < coversAfter; ++i) {
        const Box c = intersect(covers_[i], box);
        if (!c.empty()) near_.push_back(c);
    }
    if (near_.empty()) return false;
    bands_.clear();
    bands_.push_back(box.y0), bands_.push_back(box.y1);
    for (const Box& c : near_)
        bands_.push_back(c.y0), bands_.push_back(c.y1);
    std::sort(bands_.begin(), bands_.end());
    bands_.erase(std::unique(bands_.begin(), bands_.end()), bands_.end());
    size_t lastBand = 0; // where the parts of the band above start
    for (size_t b = 0; b + 1 < bands_.size(); ++b) {
        const int ya = bands_[b], yb = bands_[b + 1];
        // Each cover edge is also a band edge, so a cover spans a band fully or misses it, and
        // only columns are left to compare.
        spans_.clear();
        for (const Box& c : near_)
            if (c.y0 <= ya && c.y1 >= yb) spans_.push_back({c.x0, c.x1});
        std::sort(spans_.begin(), spans_.end());
        const size_t thisBand = parts_.size();
        auto open = [&](int x0, int x1) {
            // The same columns open in the band above: one taller box instead of two.
            for (size_t i = lastBand; i < thisBand; ++i)
                if (parts_[i].x0 == x0 && parts_[i].x1 == x1 && parts_[i].y1 == ya) {
                    parts_[i].y1 = yb;
                    return;
                }
            parts_.push_back({x0, ya, x1, yb});
        };
        int x = box.x0;
        for (const auto& [s0, s1] : spans_) {
            if (s0 > x) open(x, s0);
            // Spans may nest: after 0 to 8, a span of 2 to 5 must not pull x back to 5, or covered
            // columns would count as open.
            x = std::max(x, s1);
        }
        if (x < box.x1) open(x, box.x1);
        lastBand = thisBand;
    }
    return true;
}

bool GuiHiddenPieces::hidden(const Box& box, size_t coversAfter) {
    return visibleParts(box, coversAfter) && parts_.empty();
}

// Appends to kept the indices of a blended batch's pieces, in their order. A plain rectangle is
// cut to its visible boxes, a triangle stays whole if any of it may show, and a fully covered
// piece adds nothing.
void GuiHiddenPieces::trimBatch(const GuiDrawPlan& in, const GuiPlanBatch& b, size_t coversAfter,
                                std::vector<uint32_t>& kept) {
    const uint32_t* idx = &in.indices[b.firstIndex];
    const Box clip = clipBox(b.clip);
    // rebuild puts added_ right behind the plan's vertices, so new corners are numbered from
    // there.
    const uint32_t vertexBase = uint32_t(in.vertices.size());
    for (uint32_t i = 0; i < b.indexCount;) {
        const bool quad = i + 6 <= b.indexCount && plainRect(in, idx + i);
        const uint32_t n = quad ? 6 : std::min<uint32_t>(3, b.indexCount - i);
        PieceBounds bounds;
        const bool known = pieceBounds(in, idx + i, n, clip, bounds);
        const float x0 = bounds.x0, y0 = bounds.y0, x1 = bounds.x1, y1 = bounds.y1;
        const Box box = bounds.box;
        const bool covered = known && visibleParts(box, coversAfter);
        if (!covered) {
            kept.insert(kept.end(), idx + i, idx + i + n);
        } else if (!parts_.empty()) {
            if (!quad) {
                kept.insert(kept.end(), idx + i, idx + i + n);
            } else {
                // Cut down to the visible boxes, each with the texture coordinates it had in place.
                const GuiVertex* v = &in.vertices[idx[i]];
                const float u0 = v[0].uv.x, u1 = v[2].uv.x, vTop = v[0].uv.y, vBottom = v[2].uv.y;
                for (const Box& part : parts_) {
                    // Parts lie on whole pixels of a box that was rounded and widened, so they can
                    // reach past the piece's real edges; clamping keeps its outline.
                    const float a0 = std::max(x0, float(part.x0)), a1 = std::min(x1, float(part.x1));
                    const float b0 = std::max(y0, float(part.y0)), b1 = std::min(y1, float(part.y1));
                    if (!(a1 > a0 && b1 > b0)) continue;
                    // A piece from 0 to 100 with u from 0 to 1, cut to 25 to 50, gets u 0.25 to
                    // 0.5.
                    const float ua = u0 + (a0 - x0) / (x1 - x0) * (u1 - u0);
                    const float ub = u0 + (a1 - x0) / (x1 - x0) * (u1 - u0);
                    const float va = vTop + (b0 - y0) / (y1 - y0) * (vBottom - vTop);
                    const float vb = vTop + (b1 - y0) / (y1 - y0) * (vBottom - vTop);
                    const uint32_t q = vertexBase + uint32_t(added_.size());
                    added_.push_back({{a0, b0}, {ua, va}, v[0].color});
                    added_.push_back({{a1, b0}, {ub, va}, v[0].color});
                    added_.push_back({{a1, b1}, {ub, vb}, v[0].color});
                    added_.push_back({{a0, b1}, {ua, vb}, v[0].color});
                    const uint32_t tri[6] = {q, q + 1, q + 2, q, q + 2, q + 3};
                    kept.insert(kept.end(), tri, tri + 6);
                }
            }
        }
        i += n;
    }
}

void GuiHiddenPieces::drop(GuiDrawPlan& plan) {
    covers_.clear();
    bool anyOpaque = false;
    for (const GuiPlanBatch& b : plan.batches)
        anyOpaque = anyOpaque || !b.blended;
    // Without an opaque batch nothing can hide anything; covers_ stays empty, so openBox then
    // reports the whole picture.
    if (!anyOpaque) return;

    added_.clear();
    kept_.assign(plan.batches.size(), {});
    bool changed = false;
    // Going backwards, covers_ holds only what is drawn later than the batch being trimmed; a
    // forward walk would cut pieces that are drawn on top.
    for (size_t bi = plan.batches.size(); bi-- > 0;) {
        const GuiPlanBatch& b = plan.batches[bi];
        if (b.indexCount == 0 || size_t(b.firstIndex) + b.indexCount > plan.indices.size()) {
            changed = true;
            continue;
        }
        const uint32_t* idx = &plan.indices[b.firstIndex];
        if (b.blended) {
            trimBatch(plan, b, covers_.size(), kept_[bi]);
            changed = changed || kept_[bi].size() != b.indexCount;
            // A rectangle cut to one part gives six indices for six, so equal counts do not prove
            // an unchanged batch.
            if (kept_[bi].size() == b.indexCount)
                changed = changed || !std::equal(kept_[bi].begin(), kept_[bi].end(), idx);
            continue;
        }
        kept_[bi].assign(idx, idx + b.indexCount);
        const Box clip = clipBox(b.clip);
        for (uint32_t i = 0; i + 6 <= b.indexCount; i += 6) {
            if (!plainRect(plan, idx + i)) continue;
            const GuiVertex* v = &plan.vertices[idx[i]];
            Box c;
            surelyDraws(v[0].position.x, v[2].position.x, c.x0, c.x1);
            surelyDraws(v[0].position.y, v[2].position.y, c.y0, c.y1);
            c = intersect(c, clip);
            if (c.empty()) continue;
            // Runs of cells come row by row: a run under one just added grows it.
            bool merged = false;
            // Only the last four covers are tried, to bound the work. With equal columns and
            // touching rows the union is exactly one box: rows 0 to 16 and 16 to 32 become 0 to
            // 32.
            for (size_t k = covers_.size(), seen = 0; k-- > 0 && seen < 4 && !merged; ++seen) {
                Box& o = covers_[k];
                if (o.x0 != c.x0 || o.x1 != c.x1) continue;
                if (o.y1 == c.y0)
                    o.y1 = c.y1, merged = true;
                else if (o.y0 == c.y1)
                    o.y0 = c.y0, merged = true;
            }
            if (!merged) covers_.push_back(c);
        }
    }
    if (!changed && added_.empty()) return;
    rebuild(plan);
}

void GuiHiddenPieces::rebuild(GuiDrawPlan& plan) {
    out_.clear();
    // Vertices of dropped pieces stay in place, unused, so that the kept indices remain valid.
    out_.vertices = std::move(plan.vertices);
    out_.vertices.insert(out_.vertices.end(), added_.begin(), added_.end());
    for (size_t bi = 0; bi < plan.batches.size(); ++bi) {
        const std::vector<uint32_t>& kept = kept_[bi];
        if (kept.empty()) continue;
        const GuiPlanBatch& b = plan.batches[bi];
        GuiPlanBatch* last = out_.batches.empty() ? nullptr : &out_.batches.back();
        // Indices are appended without gaps, so a batch in the same state as the one before can
        // just extend it, for instance when what lay between them was dropped.
        if (last && last->texture == b.texture && last->clip == b.clip && last->blended == b.blended &&
            last->magnified == b.magnified) {
            last->indexCount += uint32_t(kept.size());
        } else {
            out_.batches.push_back({b.texture, b.clip, b.blended, b.magnified, uint32_t(out_.indices.size()),
                                    uint32_t(kept.size())});
        }
        out_.indices.insert(out_.indices.end(), kept.begin(), kept.end());
    }
    std::swap(plan, out_);
}

// Takes rectangles of one opaque colour out of the plan, except for their part inside keep, and
// reports that colour, which the caller must fill in before drawing the plan. When it returns
// false, plan and color are untouched.
bool GuiHiddenPieces::leaveToClear(GuiDrawPlan& plan, const Box& keep, Color& color) {
    drawn_.clear(), added_.clear();
    kept_.assign(plan.batches.size(), {});
    bool any = false;
    for (size_t bi = 0; bi < plan.batches.size(); ++bi) {
        const GuiPlanBatch& b = plan.batches[bi];
        if (b.indexCount == 0 || size_t(b.firstIndex) + b.indexCount > plan.indices.size()) continue;
        const uint32_t* idx = &plan.indices[b.firstIndex];
        const Box clip = clipBox(b.clip);
        for (uint32_t i = 0; i < b.indexCount;) {
            const bool quad = i + 6 <= b.indexCount && plainRect(plan, idx + i);
            const uint32_t n = quad ? 6 : std::min<uint32_t>(3, b.indexCount - i);
            // What the piece may draw; anything not known might draw anywhere.
            PieceBounds bounds;
            const bool known = pieceBounds(plan, idx + i, n, clip, bounds);
            const Box box = known ? bounds.box : Box{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
            const float x0 = bounds.x0, y0 = bounds.y0, x1 = bounds.x1, y1 = bounds.y1;
            const Color c = quad ? plan.vertices[idx[i]].color : Color();
            const Box inside = intersect(box, keep);
            // The first rectangle taken sets the colour for the rest. One lying wholly inside keep
            // would come back uncut, so it is not taken.
            bool leave =
                quad && !b.blended && !b.texture && c.a >= 1.0f && (!any || sameColor(c, color)) &&
                drawn_.size() <= kMaxDrawnBefore &&
                !(inside.x0 == box.x0 && inside.y0 == box.y0 && inside.x1 == box.x1 && inside.y1 == box.y1);
            // A clear comes before all drawing, so a piece already kept beneath this one would end
            // up on top of it.
            for (size_t k = 0; leave && k < drawn_.size(); ++k)
                leave = intersect(drawn_[k], box).empty();
            if (!leave) {
                kept_[bi].insert(kept_[bi].end(), idx + i, idx + i + n);
                if (!box.empty()) drawn_.push_back(box);
                i += n;
                continue;
            }
            any = true, color = c;
            if (!inside.empty()) {
                // Its part inside `keep` stays, cut on whole pixels: the same pixel centres there.
                const GuiVertex* v = &plan.vertices[idx[i]];
                const float a0 = std::max(x0, float(inside.x0)), a1 = std::min(x1, float(inside.x1));
                const float b0 = std::max(y0, float(inside.y0)), b1 = std::min(y1, float(inside.y1));
                const uint32_t q = uint32_t(plan.vertices.size() + added_.size());
                added_.push_back({{a0, b0}, v[0].uv, c});
                added_.push_back({{a1, b0}, v[1].uv, c});
                added_.push_back({{a1, b1}, v[2].uv, c});
                added_.push_back({{a0, b1}, v[3].uv, c});
                const uint32_t tri[6] = {q, q + 1, q + 2, q, q + 2, q + 3};
                kept_[bi].insert(kept_[bi].end(), tri, tri + 6);
                // Only this part counts as drawn. What was left out has the same colour as any
                // later rectangle taken, so their order does not matter.
                drawn_.push_back(inside);
            }
            i += n;
        }
    }
    if (any) rebuild(plan);
    return any;
}

// Bounds what the covers from the last drop leave open in the picture. Covers over columns 0 to 20
// and 80 to 100 of a 100 by 100 picture give (20, 0, 80, 100). Covered pixels between two gaps
// fall inside the box as well.
Box GuiHiddenPieces::openBox(int width, int height) {
    const Box picture{0, 0, width, height};
    near_.clear(), bands_.clear();
    bands_.push_back(0), bands_.push_back(height);
    for (const Box& c : covers_) {
        const Box b = intersect(c, picture);
        if (b.empty()) continue;
        near_.push_back(b);
        bands_.push_back(b.y0), bands_.push_back(b.y1);
    }
    std::sort(bands_.begin(), bands_.end());
    bands_.erase(std::unique(bands_.begin(), bands_.end()), bands_.end());
    Box open{width, height, 0, 0};
    for (size_t b = 0; b + 1 < bands_.size(); ++b) {
        const int ya = bands_[b], yb = bands_[b + 1];
        if (ya < 0 || yb > height || ya >= yb) continue;
        spans_.clear();
        for (const Box& c : near_)
            if (c.y0 <= ya && c.y1 >= yb) spans_.push_back({c.x0, c.x1});
        std::sort(spans_.begin(), spans_.end());
        // The band's first and last unpainted columns.
        int x = 0, first = -1, last = -1;
        for (const auto& [s0, s1] : spans_) {
            if (s0 > x) {
                if (first < 0) first = x;
                last = s0;
            }
            x = std::max(x, s1);
        }
        if (x < width) {
            if (first < 0) first = x;
            last = width;
        }
        if (first < 0) continue;
        open.x0 = std::min(open.x0, first), open.x1 = std::max(open.x1, last);
        open.y0 = std::min(open.y0, ya), open.y1 = std::max(open.y1, yb);
    }
    // With every band covered, open still has its crossed starting edges, and a default Box is
    // returned instead.
    return open.empty() ? Box{} : open;
}

} // namespace host
