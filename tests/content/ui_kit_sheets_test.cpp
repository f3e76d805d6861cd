// Contact sheets of the kit, drawn by the OpenGL renderer: the effects in mid-play, every UI
// picture, and the sniper HUD and pause dialog laid out as a mission draws them. The sheets go
// to $ROTORFIRE_SHEET_DIR (else the test temp folder) for a person to look at; the checks make
// sure each sheet shows what it should.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui.h"
#include "host/gui/gui_module.h"
#include "host/gui/gui_skin.h"
#include "host/physics/collider.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/mesh_renderer.h"
#include "host/render/offscreen_render.h"
#include "host/render/png_io.h"
#include "host/render/primitives.h"
#include "host/scene/assets.h"
#include "host/scene/content_file.h"
#include "host/scene/scene_loader.h"

namespace {

namespace fs = std::filesystem;

// Each test builds a scene, advances it with world.frame, renders it to a PNG and reads that file
// back to check its pixels. The behaviours here do their drawing in OnGUI, so their textures, skin
// and flags must be set, and the screen given the size of the picture, before the frame runs. The
// checks are coarse: they count pixels that differ from a known background and do not compare with
// a stored picture. The files are left in place for viewing, in the directory from the environment
// variable unless it is unset or empty.
std::string sheetPath(const std::string& name) {
    const char* dir = std::getenv("ROTORFIRE_SHEET_DIR");
    fs::path base = dir && *dir ? fs::path(dir) : fs::path(testing::TempDir());
    fs::create_directories(base);
    return (base / name).string();
}

class Sheets : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Skipping in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (!host::offscreenRenderingAvailable(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        host::registerHostTypes();
    }
    template <class T>
    std::shared_ptr<T> asset(const std::string& name) {
        return world.service<host::AssetRegistry>().get<T>(name, diag);
    }
    // Share of sampled pixels that differ clearly from the background colour.
    static float coverage(const host::Texture& png, host::Color background) {
        // Every fourth pixel in both directions is enough for a share: a 1280 x 720 picture gives
        // 320 x 180 = 57,600 samples. The picture must not be empty, or the division below has no
        // samples to divide by.
        int hit = 0, n = 0;
        for (int y = 0; y < png.height(); y += 4)
            for (int x = 0; x < png.width(); x += 4, ++n) {
                host::Color c = png.GetPixel(x, y);
                // The three channel differences are added up, so small shifts do not count:
                // against black, a grey of 0.03 gives 0.09 and is background, one of 0.05 gives
                // 0.15 and is a hit.
                hit += std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                           std::abs(c.b - background.b) >
                       0.12f;
            }
        return float(hit) / float(n);
    }
    host::World world;
    host::ContentDiagnostics diag;
};

struct EffectCell {
    const char* name;
    // At most the 3 s that the test plays. A larger value would spawn the effect at the start and
    // still show it at about 3 s.
    float age;  // seconds of play shown
    float view; // camera distance, metres
};

// A row's index decides its place: column i % 5 and line i / 5. These fifteen fill the 5 x 3 grid
// exactly, so a sixteenth needs a larger grid in the labels, the camera rects and the pixel check
// alike.
const EffectCell kCells[] = {{"muzzle_flash", 0.02f, 2.5f},
                             {"hit_spark", 0.06f, 2},
                             {"blood_splash", 0.12f, 2.5f},
                             {"metal_sparks", 0.1f, 3},
                             {"dust", 0.4f, 5},
                             {"wood_splinters", 0.2f, 4},
                             {"terrain_dirt", 0.25f, 4},
                             {"smoke", 3.0f, 14},
                             {"explosion_small", 0.25f, 12},
                             {"explosion_large", 0.35f, 28},
                             {"fire_lasting", 2.0f, 8},
                             {"burning_trail", 0.25f, 8},
                             {"heli_wreck", 3.0f, 20},
                             {"ragdoll_soldier", 1.2f, 5},
                             {"ragdoll_heli_soldier", 1.2f, 5}};

// One camera per effect, each drawing into its own cell of a 5 × 3 grid, with the name above.
struct CellLabels : host::Behaviour {
    // GUI coordinates run down from the top left. At 1600 x 900 a cell is 320 x 300, so the label
    // of index 7 starts at x = 2 * 320 + 8 = 648 and y = 300 + 4 = 304.
    void OnGUI() override {
        float cw = float(host::Screen::width()) / 5, ch = float(host::Screen::height()) / 3;
        for (size_t i = 0; i < std::size(kCells); ++i)
            host::GUI::Label(host::Rect(float(i % 5) * cw + 8, float(i / 5) * ch + 4, cw, 24),
                             kCells[i].name);
    }
};

TEST_F(Sheets, EffectsInMidPlay) {
    auto& sun = host::GameObject::Create("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.AddComponent<host::Light>();
    auto& ground = host::Primitives::Create(host::PrimitiveType::Cube);
    ground.transform().setLocalScale({4000, 0.1f, 400});
    ground.transform().setPosition({1400, -0.05f, 100});
    auto sand = std::make_shared<host::Material>(host::MaterialKind::Lit, host::Color(0.66f, 0.58f, 0.42f));
    ground.GetComponent<host::MeshRenderer>()->setSharedMaterial(sand);
    // The collider is 1 high and centred at -0.5, so its top lies at y = 0, the height the effects
    // are placed from. Centred at x = 1400 and 4000 wide, it runs from -600 to 3400 and so reaches
    // under all effects, which stand at 0 to 2800.
    auto& solidGround = host::GameObject::Create("Solid ground");
    solidGround.transform().setPosition({1400, -0.5f, 0});
    solidGround.AddComponent<host::BoxCollider>().setSize({4000, 1, 400});
    // The labels are laid out from the screen size during the frame, so it has to match the 1600 x
    // 900 of the picture.
    host::Screen::setSize(1600, 900);
    host::GuiModule::of(world);
    host::GameObject::Create("Labels").AddComponent<CellLabels>();
    const host::Color sky(0.52f, 0.6f, 0.66f, 1);
    for (size_t i = 0; i < std::size(kCells); ++i) {
        // The effects stand 200 m apart, far more than the longest camera distance of 28 m, which
        // keeps neighbours out of each other's cells.
        host::Vector3 at(float(i) * 200, 0, 0);
        float d = kCells[i].view;
        auto& go = host::GameObject::Create("Camera " + std::to_string(i));
        // The camera stands to the right, above and in front of the effect in proportion to its
        // distance: for 2.5 that is an offset of (0.875, 1.125, -2.5), looking at a point 0.55
        // above the ground.
        go.transform().setPosition(at + host::Vector3(d * 0.35f, d * 0.45f, -d));
        go.transform().LookAt(at + host::Vector3(0, d * 0.22f, 0));
        auto& camera = go.AddComponent<host::Camera>();
        camera.fieldOfView = 50;
        camera.depth = float(i);
        camera.clearFlags = host::CameraClearFlags::SolidColor;
        camera.backgroundColor = sky;
        // Camera rects count from the bottom left, so the line is turned over to agree with the
        // labels: index 0 gets y = 1 - 1/3 = 2/3, the top row, and index 14 gets x = 0.8, y = 0.
        camera.rect = host::Rect(float(i % 5) / 5, 1 - float(i / 5 + 1) / 3, 0.2f, 1.0f / 3);
        if (i == 0) go.tag = "MainCamera";
    }

    // All effects share one picture taken at this time, so each is spawned its own age earlier:
    // smoke at 0 s, the large explosion at 2.65 s, the muzzle flash at 2.98 s.
    const float last = 3.0f;
    std::vector<bool> spawned(std::size(kCells), false);
    double t = 0;
    const double dt = 1.0 / 100;
    // Adding 0.01 again and again drifts a little; the 1e-6 here and in the spawn test keeps
    // rounding from costing a step.
    while (t < last + 1e-6) {
        for (size_t i = 0; i < std::size(kCells); ++i) {
            if (spawned[i] || t + 1e-6 < last - kCells[i].age) continue;
            spawned[i] = true;
            // Names that begin with "ragdoll" start 1 m up, the others just above the ground at
            // 0.3.
            bool body = std::string(kCells[i].name).rfind("ragdoll", 0) == 0;
            auto* original = host::loadTemplateFile(world, std::string("effects/") + kCells[i].name, diag);
            ASSERT_NE(original, nullptr) << kCells[i].name;
            host::Vector3 spawnAt(float(i) * 200, body ? 1.0f : 0.3f, 0);
            host::Instantiate(host::Ref<host::GameObject>(original), spawnAt, host::Quaternion::identity());
        }
        world.frame(dt);
        t += dt;
    }
    EXPECT_TRUE(diag.ok());
    host::Screen::setSize(1600, 900);
    const auto file = sheetPath("effects_sheet.png");
    ASSERT_TRUE(host::renderToPng(world, file, 1600, 900));
    auto png = host::readPng(file);
    ASSERT_TRUE(png);
    // Every cell shows more than its sky and sand.
    for (size_t i = 0; i < std::size(kCells); ++i) {
        SCOPED_TRACE(kCells[i].name);
        // Pixel rows count from the bottom, hence 2 - line: index 7 covers x from 640 and y from
        // 300. The loops leave out a margin at the cell's edges and take every third pixel, 100 x
        // 87 = 8,700 samples.
        int x0 = int(i % 5) * 320, y0 = (2 - int(i / 5)) * 300, odd = 0;
        for (int y = y0 + 20; y < y0 + 280; y += 3)
            for (int x = x0 + 10; x < x0 + 310; x += 3) {
                host::Color c = png->GetPixel(x, y);
                bool isSky = std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) < 0.08f;
                // Sand is recognised by its tone, since light and shadow change its brightness:
                // red clearly above blue, red between 0.4 and 0.8, green above 0.4. The material's
                // own 0.66, 0.58, 0.42 meets all three.
                bool isSand = c.r > c.b + 0.12f && c.r < 0.8f && std::abs(c.r - 0.6f) < 0.2f && c.g > 0.4f;
                odd += !isSky && !isSand;
            }
        // Over 40 of the 8,700 samples is about half a percent, low enough for thin sparks and
        // still more than an empty cell should give.
        EXPECT_GT(odd, 40);
    }
}

struct PictureGrid : host::Behaviour {
    // Each name must start with "ui/", because the label is made by cutting off the first three
    // characters.
    std::vector<std::pair<std::string, std::shared_ptr<host::Texture>>> pictures;
    void OnGUI() override {
        const float cell = 150, pad = 8;
        // 1900 / 158 gives 12 pictures a row. With rows 180 high, eight fit whole into 1500, so 96
        // pictures are shown in full. A screen narrower than 158 would give 0 and a division by
        // zero below.
        int perRow = int(float(host::Screen::width()) / (cell + pad));
        for (size_t i = 0; i < pictures.size(); ++i) {
            float x = pad + float(i % perRow) * (cell + pad), y = pad + float(i / perRow) * (cell + 22 + pad);
            auto& tex = pictures[i].second;
            // A picture that did not load leaves its cell empty above its label, so the gap can be
            // named.
            if (tex) host::GUI::DrawTexture(host::Rect(x, y, cell, cell), tex, host::ScaleMode::ScaleToFit);
            std::string label = pictures[i].first.substr(3);
            host::GUI::Label(host::Rect(x, y + cell, cell, 22), label);
        }
    }
};

TEST_F(Sheets, EveryUiPicture) {
    auto& cam = host::GameObject::Create("Main Camera").AddComponent<host::Camera>();
    cam.gameObject().tag = "MainCamera";
    cam.clearFlags = host::CameraClearFlags::SolidColor;
    cam.backgroundColor = host::Color(0.2f, 0.22f, 0.2f, 1);
    host::Screen::setSize(1900, 1500);
    host::GuiModule::of(world);
    auto& grid = host::GameObject::Create("Grid").AddComponent<PictureGrid>();
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(host::contentRoot() / "textures/ui")) {
        std::string n = e.path().stem().string();
        if (n.rfind("fx_", 0) == 0) continue;
        names.push_back("ui/" + n);
    }
    // Directory order is unspecified, so sorting gives the sheet a stable layout. It also brings
    // equal names together, which unique needs: files that differ just in their extension have the
    // same stem and must appear once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& n : names)
        grid.pictures.push_back({n, asset<host::Texture>(n)});
    host::Screen::setSize(1900, 1500);
    world.frame(1.0 / 60);
    const auto file = sheetPath("ui_sheet.png");
    ASSERT_TRUE(host::renderToPng(world, file, 1900, 1500));
    auto png = host::readPng(file);
    ASSERT_TRUE(png);
    EXPECT_GT(coverage(*png, cam.backgroundColor), 0.3f);
}

// The HUD of a mission in the scope-off view, with the pause dialog over it when `paused`.
struct HudMock : host::Behaviour {
    std::shared_ptr<host::GUISkin> skin;
    // Filled before the first frame. Looking up an absent name with [] would insert a null
    // texture, and the crosshair is dereferenced for its size.
    std::map<std::string, std::shared_ptr<host::Texture>> tex;
    bool paused = false, scope = false;
    void OnGUI() override {
        host::GUI::skin = skin;
        float SW = float(host::Screen::width()), SH = float(host::Screen::height());
        host::GUI::DrawTexture(host::Rect(0, 0, SW, SH), tex["ui/menu_background"]);
        if (scope) {
            // Wider than the screen and centred: at 1280 x 720 it is 1664 x 936 and starts at
            // (-192, -108), so its edges lie outside the view.
            float w = 1.3f * SW, h = 1.3f * SW * 720 / 1280;
            host::GUI::DrawTexture(host::Rect((SW - w) / 2, (SH - h) / 2, w, h), tex["ui/hud_scope_overlay"]);
        }
        host::GUI::DrawTexture(host::Rect(0.13f * SW, 0.014f * SH, 2 * 0.332f * SH / 1.23f, 0.1f * SH),
                               tex["ui/hud_health_frame"]);
        // Sizes taken from the height keep the bar's shape on wider screens. At 1280 x 720, f is
        // about 133, which makes the fill about 222 wide inside a frame picture of about 389.
        float f = 700.0f / 1020 * (0.332f * SH / 1.23f);
        host::GUI::DrawTexture(host::Rect(0.175f * SW, 0.04f * SH, 1.668f * f, 0.0465f * SH),
                               tex["ui/hud_health_fill"]);
        host::GUI::Button(host::Rect(SW - 0.237f * SH, 0.45f * SH, 0.216f * SH, 0.216f * SH),
                          tex["ui/hud_scope"], skin->custom(10));
        host::GUI::DrawTexture(host::Rect(SW - 0.237f * SH, 0.7f * SH, 0.216f * SH, 0.216f * SH),
                               tex["ui/hud_fire"]);
        // Height over width of the plates, so one factor sets both sides: the score plate is 198
        // wide and about 46 high at 1280.
        const float plate = 93.0f / 403;
        host::GUI::DrawTexture(host::Rect(0.5285f * SW, 0.0251f * SH, 0.155f * SW, 0.155f * SW * plate),
                               tex["ui/hud_score_plate"]);
        // Copies, so the font sizes and alignment set below do not alter the shared skin. At a
        // height of 720 the sizes are cut to 31 and 26.
        host::GUIStyle big = skin->custom(0), line = skin->custom(1);
        big.fontSize = int(0.044f * SH), line.fontSize = int(0.037f * SH);
        big.alignment = host::TextAnchor::UpperLeft;
        host::GUI::Label(host::Rect(0.584885f * SW, 0.029f * SH, 0.12f * SW, 0.12f * SW), "120", big);
        host::GUI::DrawTexture(host::Rect(0.021285f * SW, 0.2f * SH, 0.18f * SW, 0.18f * SW * plate),
                               tex["ui/hud_counter_plate"]);
        host::GUI::Label(host::Rect(0.025f * SW, 0.214f * SH, 0.2f * SW, 0.12f * SW), "Marines : 12/25",
                         line);
        host::GUI::DrawTexture(host::Rect(0.021285f * SW, 0.3f * SH, 0.18f * SW, 0.18f * SW * plate),
                               tex["ui/hud_counter_plate"]);
        host::GUI::Label(host::Rect(0.025f * SW, 0.314f * SH, 0.2f * SW, 0.12f * SW), "Helicopter : 0/1",
                         line);
        auto& cross = tex["ui/hud_crosshair"];
        int w = cross->width(), h = cross->height();
        // Drawn at half its size. A quarter of the picture would be the offset for exact centring;
        // w / 3.7 and h / 3.4 are slightly more, so it sits a little left of and above the middle.
        if (!scope)
            host::GUI::DrawTexture(host::Rect(0.5f * SW - float(w) / 3.7f, 0.5f * SH - float(h) / 3.4f,
                                              float(w / 2), float(h / 2)),
                                   cross);
        host::GUI::Button(host::Rect(0.015f * SW, 0.02f * SH, 0.12f * SH, 0.12f * SH), "", skin->custom(8));
        if (!paused) return;
        // Later drawing covers earlier, so the backdrop comes after the whole HUD and before the
        // dialog and its buttons.
        host::GUI::DrawTexture(host::Rect(0, 0, SW, SH), tex["ui/dialog_backdrop"]);
        // The height follows the width by the ratio 382 / 540: at 1280 x 720 the dialog is 768 x
        // 543 and starts at (256, 88).
        float pw = 0.6f * SW, ph = 0.6f * SW * 382 / 540;
        host::GUI::DrawTexture(host::Rect((SW - pw) / 2, (SH - ph) / 2, pw, ph), tex["ui/dialog_pause"]);
        host::GUI::Button(host::Rect(0.285f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW), "", skin->custom(7));
        host::GUI::Button(host::Rect(0.45f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW), "", skin->custom(9));
        host::GUI::Button(host::Rect(0.615f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW), "", skin->custom(6));
    }
};

TEST_F(Sheets, MissionHudAndPauseDialog) {
    // Mode 0 is the plain HUD, 1 the pause dialog and 2 the scope view, in the order of the file
    // names below. Each gets its own world and diagnostics, so objects and load errors do not
    // carry over.
    for (int mode = 0; mode < 3; ++mode) {
        host::World w;
        host::registerHostTypes();
        auto& cam = host::GameObject::Create("Main Camera").AddComponent<host::Camera>();
        cam.clearFlags = host::CameraClearFlags::SolidColor;
        cam.backgroundColor = host::Color(0, 0, 0, 1);
        host::GuiModule::of(w);
        auto& hud = host::GameObject::Create("HUD").AddComponent<HudMock>();
        host::ContentDiagnostics d;
        auto& assets = w.service<host::AssetRegistry>();
        hud.skin = assets.get<host::GUISkin>("mission_hud", d);
        for (const char* n :
             {"ui/menu_background", "ui/hud_scope_overlay", "ui/hud_health_frame", "ui/hud_health_fill",
              "ui/hud_scope", "ui/hud_fire", "ui/hud_score_plate", "ui/hud_counter_plate", "ui/hud_crosshair",
              "ui/dialog_backdrop", "ui/dialog_pause"})
            hud.tex[n] = assets.get<host::Texture>(n, d);
        // Stops before the frame, since OnGUI uses the skin and the crosshair without checking
        // them. The first error is read just when the assertion fails, so an empty list is not
        // indexed.
        ASSERT_TRUE(d.ok()) << d.errors()[0].describe();
        hud.paused = mode == 1;
        hud.scope = mode == 2;
        host::Screen::setSize(1280, 720);
        w.frame(1.0 / 60);
        const char* names[] = {"hud_sheet.png", "pause_sheet.png", "scope_sheet.png"};
        const auto file = sheetPath(names[mode]);
        ASSERT_TRUE(host::renderToPng(w, file, 1280, 720));
        auto png = host::readPng(file);
        ASSERT_TRUE(png);
        // Black is also the camera's clear colour, so a sheet on which the GUI drew nothing would
        // score about 0.
        EXPECT_GT(coverage(*png, host::Color(0, 0, 0, 1)), 0.2f);
    }
}

} // namespace
