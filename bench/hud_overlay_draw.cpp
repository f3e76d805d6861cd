// What the mission HUD's big layers cost the GUI pass on the software GL driver, without a scene:
// the scope overlay (the game's own picture, enlarged as the mission shows it), the red damage
// edge under it and a handful of small HUD pieces over both, at 1280 x 720. The second argument
// switches off leaving out what the scope's black hides, to compare against.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gl_context.h"
#include "host/render/gl_renderer.h"
#include "host/render/png_io.h"
#include "host/render/render_world.h"
#include "host/render/texture.h"
#include "host/scene/content_file.h"

namespace {

using namespace host;

constexpr int kWidth = 1280, kHeight = 720;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// A frame of white that is clear in the middle and opaque at the edges, as the HUD tints red.
std::shared_ptr<Texture> edgeTexture() {
    constexpr int n = 64;
    auto t = std::make_shared<Texture>(n, n, "edge");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::max(std::abs((x + 0.5f) / n * 2 - 1), std::abs((y + 0.5f) / n * 2 - 1));
            const float a = std::clamp((d - 0.72f) / 0.28f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color(1, 1, 1, a * a));
        }
    t->Apply();
    return t;
}

std::shared_ptr<Texture> plainTexture(const Color& c) {
    auto t = std::make_shared<Texture>(32, 32, "plain");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            t->SetPixel(x, y, Color(c.r, c.g, c.b, c.a * float(std::min({x, y, 31 - x, 31 - y}) + 1) / 4.0f));
    t->Apply();
    return t;
}

// range(0): 0 the small pieces alone, 1 with the scope, 2 with the damage edge under it too;
// range(1): 1 leaves out what the scope hides.
void BM_HudOverlayDraw(benchmark::State& state) {
    log::setEcho(false);
    std::string why;
    if (!OffscreenGl::ensure(&why)) {
        state.SkipWithError(("no OpenGL context: " + why).c_str());
        return;
    }
    std::string error;
    auto scope = readPng((contentRoot() / "textures/ui/hud_scope_overlay.png").string(), &error);
    if (!scope) {
        state.SkipWithError(("no scope overlay: " + error).c_str());
        return;
    }
    scope->wrapMode = TextureWrap::Clamp;
    auto edge = edgeTexture(), plate = plainTexture(Color(0.3f, 0.4f, 0.2f, 1));
    World world;
    ScreenState& screen = world.service<ScreenState>();
    screen.width = kWidth, screen.height = kHeight;
    GlRendererOptions options;
    options.guiHiddenPieces = state.range(1) != 0;
    auto renderer = makeGlRenderer(options);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    GuiDrawList list;
    if (state.range(0))
        list.addQuad(Rect(0, 0, kWidth, kHeight), {0, 0, 1, 1}, Color(0.92f, 0.1f, 0.06f, 0.8f), edge);
    if (state.range(0) >= 1) list.addQuad(Rect(-192, -108, 1664, 936), {0, 0, 1, 1}, Color::white(), scope);
    for (int i = 0; i < 6; ++i) // health bar, score, counters, buttons
        list.addQuad(Rect(30.0f + 200.0f * float(i), 20, 180, 50), {0, 0, 1, 1}, Color::white(), plate);
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        renderer->renderCameras(RenderWorld::of(world));
        renderer->renderGui(list);
        glFinish();
    }
    state.counters["cpu_ms_per_frame"] = (processCpuMs() - cpuStart) / double(state.iterations());
}
BENCHMARK(BM_HudOverlayDraw)
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
