// Cost of the immediate-mode GUI: one pass over 50 items (20 buttons, 20 labels, 10 textures)
// without drawing (Layout, and a pointer event), with drawing (Repaint), and a whole frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"

namespace {

// A component issues the fifty GUI calls from OnGUI, and Setup puts it in a world with the GUI
// module and runs two frames before any timing. The pass benchmarks then call the module directly
// with one event type, which leaves out the rest of the frame, while the frame benchmark steps the
// whole world.
class FiftyItems : public host::Behaviour {
public:
    void OnGUI() override {
        for (int i = 0; i < 20; ++i) {
            float y = 10.0f + 30.0f * float(i);
            if (host::GUI::Button({10, y, 160, 26}, buttonTexts[i])) ++clicks;
            host::GUI::Label({200, y, 300, 26}, labelTexts[i]);
        }
        for (int i = 0; i < 10; ++i)
            host::GUI::DrawTexture({600, 10.0f + 60.0f * float(i), 50, 50}, picture,
                                   host::ScaleMode::ScaleToFit);
    }
    // Filled once by Setup, so building strings is not part of the measured passes.
    std::string buttonTexts[20], labelTexts[20];
    // Twice as wide as it is tall while its target is square, so ScaleToFit has a rectangle to
    // work out.
    std::shared_ptr<host::Texture> picture = std::make_shared<host::Texture>(64, 32, "picture");
    int clicks = 0;
};

struct Setup {
    host::World world;
    // Owned by the world, so it must not be used after the Setup is gone.
    FiftyItems* items;
    Setup() {
        host::registerGuiTypes();
        host::Screen::setSize(1280, 720);
        host::GuiModule::of(world);
        items = &host::GameObject::Create("HUD").AddComponent<FiftyItems>();
        for (int i = 0; i < 20; ++i) {
            items->buttonTexts[i] = "Button " + std::to_string(i);
            items->labelTexts[i] = "Marines : " + std::to_string(i) + "/20";
        }
        world.frames(2, 1.0 / 60); // joins the passes; glyphs are rasterised
    }
};

void runPasses(benchmark::State& state, host::EventType type) {
    Setup s;
    auto& gui = host::GuiModule::of(s.world);
    for (auto _ : state) {
        // Passes run here outside World::frame, so the list is emptied by hand before each
        // Repaint; otherwise quads could pile up from one iteration to the next. The clearing is
        // inside the measured time.
        if (type == host::EventType::Repaint) s.world.service<host::GuiDrawList>().clear();
        gui.runPass(type);
        benchmark::DoNotOptimize(s.items->clicks);
    }
}

void BM_GuiPassLayout50(benchmark::State& state) { runPasses(state, host::EventType::Layout); }
void BM_GuiPassMouseDown50(benchmark::State& state) { runPasses(state, host::EventType::MouseDown); }
void BM_GuiPassRepaint50(benchmark::State& state) { runPasses(state, host::EventType::Repaint); }

void BM_GuiFrame50(benchmark::State& state) {
    Setup s;
    for (auto _ : state)
        s.world.frame(1.0 / 60);
}

BENCHMARK(BM_GuiPassLayout50);
BENCHMARK(BM_GuiPassMouseDown50);
BENCHMARK(BM_GuiPassRepaint50);
BENCHMARK(BM_GuiFrame50);

} // namespace

BENCHMARK_MAIN();
