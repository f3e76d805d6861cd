// The campaign's art and sound kit as content: every effect template, HUD, dialog and menu
// texture, GUI skin and sound loads without a fault and is fit to use.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/app/host_modules.h"
#include "host/audio/audio_clip.h"
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/gui/gui_skin.h"
#include "host/physics/collider.h"
#include "host/physics/rigidbody.h"
#include "host/render/particle_system.h"
#include "host/render/texture.h"
#include "host/scene/assets.h"
#include "host/scene/content_file.h"
#include "host/scene/scene_loader.h"

namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so the world and the diagnostics start afresh
// there, while the loads within one test share both.
class UiKit : public ::testing::Test {
protected:
    void SetUp() override { host::registerHostTypes(); }
    // The check is an EXPECT because googletest's ASSERT macros need a function returning void. A
    // failed load is therefore reported but the caller runs on, which is why tests check the
    // returned pointer before using it. The message shows the first recorded error, even if a
    // later name is being loaded.
    template <class T>
    std::shared_ptr<T> asset(const std::string& name) {
        auto out = world.service<host::AssetRegistry>().get<T>(name, diag);
        EXPECT_TRUE(diag.ok()) << name << ": " << (diag.errors().empty() ? "" : diag.errors()[0].describe());
        return out;
    }
    host::World world;
    host::ContentDiagnostics diag;
};

// Names (without extension) of the files of a content folder.
std::vector<std::string> filesIn(const std::string& folder, const std::string& ext, bool recursive = false) {
    std::vector<std::string> out;
    fs::path dir = host::contentRoot() / folder;
    // The extension is compared with its dot. A file a/b.json below the folder comes out as "a/b",
    // with forward slashes on every platform, so the result can be joined straight into an asset
    // name.
    auto add = [&](const fs::directory_entry& e) {
        if (e.path().extension() == ext)
            out.push_back(fs::relative(e.path(), dir).replace_extension().generic_string());
    };
    if (recursive)
        for (auto& e : fs::recursive_directory_iterator(dir))
            add(e);
    else
        for (auto& e : fs::directory_iterator(dir))
            add(e);
    // Directory iteration has no specified order; sorting keeps the order of checks and failure
    // messages the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// An effect may be built from several particle systems, so the count is the sum over those found
// from the root; no system at all gives 0.
int particlesIn(host::GameObject& root) {
    int n = 0;
    for (auto& ps : root.GetComponentsInChildren<host::ParticleSystem>())
        n += ps->particleCount();
    return n;
}

// Complements the particle count: a system can have no live particles and still be playing, so a
// finished effect must pass both checks.
bool anyPlaying(host::GameObject& root) {
    for (auto& ps : root.GetComponentsInChildren<host::ParticleSystem>())
        if (ps->isPlaying()) return true;
    return false;
}

// Names are relative to "effects/". The two ragdolls are loaded from the same folder but are left
// out here, as they have a test of their own with ground to fall on.
const std::vector<std::string> kEffects = {
    "muzzle_flash",   "hit_spark",     "blood_splash", "metal_sparks",    "dust",
    "wood_splinters", "terrain_dirt",  "smoke",        "explosion_small", "explosion_large",
    "fire_lasting",   "burning_trail", "heli_wreck"};

TEST_F(UiKit, EveryEffectEmitsAtOnceAndFinishesOnItsOwn) {
    for (const auto& name : kEffects) {
        SCOPED_TRACE(name);
        host::GameObject* original = host::loadTemplateFile(world, "effects/" + name, diag);
        ASSERT_NE(original, nullptr);
        // The streamed text is evaluated only when the assertion fails, so errors()[0] is not read
        // from an empty list.
        ASSERT_TRUE(diag.ok()) << diag.errors()[0].describe();
        auto copy =
            host::Instantiate(host::Ref<host::GameObject>(original), {0, 0, 0}, host::Quaternion::identity());
        ASSERT_TRUE(copy);
        // Two short frames, about 0.03 s in all, are the whole time an effect gets to show its
        // first particle; a longer start delay fails the next check.
        world.frame(1.0 / 60);
        world.frame(1.0 / 60);
        EXPECT_GT(particlesIn(*copy), 0) << "nothing visible in the first frames";
        // Every effect is one-shot: within 15 s it has stopped and its particles are gone.
        for (int i = 0; i < 15 * 30; ++i)
            world.frame(1.0 / 30);
        EXPECT_EQ(particlesIn(*copy), 0);
        EXPECT_FALSE(anyPlaying(*copy));
        // The frame after Destroy gives the world a step to drop this copy before the next effect
        // is spawned into it.
        host::Destroy(copy);
        world.frame(1.0 / 60);
    }
}

TEST_F(UiKit, LastingEffectsBurnForTheirWholeLife) {
    // The fire and the wreck are destroyed by the game after 10 s; until then they must burn.
    for (const std::string name : {"fire_lasting", "heli_wreck", "smoke"}) {
        SCOPED_TRACE(name);
        auto* original = host::loadTemplateFile(world, "effects/" + name, diag);
        ASSERT_NE(original, nullptr);
        auto copy =
            host::Instantiate(host::Ref<host::GameObject>(original), {0, 0, 0}, host::Quaternion::identity());
        for (int i = 0; i < 7 * 30; ++i)
            world.frame(1.0 / 30);
        EXPECT_GT(particlesIn(*copy), 10) << "still burning 7 s in";
        host::Destroy(copy);
        world.frame(1.0 / 60);
    }
}

TEST_F(UiKit, FallingBodiesToppleOntoTheGround) {
    auto& ground = host::GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0. The height limits
    // below are measured from that level.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.AddComponent<host::BoxCollider>().setSize({40, 1, 40});
    for (const std::string name : {"ragdoll_soldier", "ragdoll_heli_soldier"}) {
        SCOPED_TRACE(name);
        auto* original = host::loadTemplateFile(world, "effects/" + name, diag);
        ASSERT_NE(original, nullptr);
        ASSERT_TRUE(diag.ok()) << diag.errors()[0].describe();
        auto body = host::Instantiate(host::Ref<host::GameObject>(original), {0, 1.0f, 0},
                                      host::Quaternion::identity());
        // The rigidbody has to sit on the root object, because the checks below read the root's
        // transform to see how the body fell.
        ASSERT_TRUE(body->GetComponent<host::Rigidbody>());
        world.frame(1.0 / 60);
        EXPECT_GT(particlesIn(*body), 0) << "a puff of dust where it falls";
        // 240 frames of 1/60 s give the body 4 s to fall and settle before its pose is judged. An
        // up.y of 0.6 corresponds to a lean of about 53 degrees; abs accepts a body that ends up
        // tilted past the horizontal.
        for (int i = 0; i < 4 * 60; ++i)
            world.frame(1.0 / 60);
        // Lying down: its up axis is closer to the horizontal than to the vertical, and it rests
        // on the ground rather than falling through it.
        EXPECT_LT(std::abs(body->transform().up().y), 0.6f);
        EXPECT_GT(body->transform().position().y, -0.2f);
        EXPECT_LT(body->transform().position().y, 1.0f);
        // The ground stays for both bodies, but each body is removed before the next is spawned,
        // so the second cannot land on the first.
        host::Destroy(body);
        world.frame(1.0 / 60);
    }
}

struct PictureStats {
    int visible = 0; // pixels with alpha above 0.1
    // Brightest minus darkest grey value among the visible samples. With no visible sample it is
    // -1, from the starting values 0 and 1, so it fails a minimum check too.
    float lumaSpread = 0;
    int colours = 0; // distinct colours among visible pixels, coarsely quantised
};

PictureStats stats(const host::Texture& t) {
    PictureStats s;
    float lo = 1, hi = 0;
    std::set<int> seen;
    // Steps of two in both directions read a quarter of the pixels, so the visible count is in
    // samples: a limit of 20 stands for roughly 80 pixels of the picture.
    for (int y = 0; y < t.height(); y += 2)
        for (int x = 0; x < t.width(); x += 2) {
            host::Color c = t.GetPixel(x, y);
            if (c.a <= 0.1f) continue;
            ++s.visible;
            float l = c.grayscale();
            lo = std::min(lo, l), hi = std::max(hi, l);
            // Each channel is cut to 0..15 and the three are packed into one number, so near-equal
            // shades count once. For example (1, 0.5, 0) gives 15 * 256 + 7 * 16 + 0 = 3952.
            seen.insert(int(c.r * 15) * 256 + int(c.g * 15) * 16 + int(c.b * 15));
        }
    s.lumaSpread = hi - lo;
    s.colours = int(seen.size());
    return s;
}

TEST_F(UiKit, EveryUiTextureIsAPictureOfTheSizeItsRecipeGives) {
    auto names = filesIn("textures/ui", ".json");
    // Guards the loop: with an empty or half-filled folder it would check little or nothing and
    // still pass.
    ASSERT_GT(names.size(), 60u);
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        auto recipe = host::readContentFile(host::contentRoot() / "textures/ui" / (n + ".json"), diag);
        ASSERT_TRUE(recipe);
        auto tex = asset<host::Texture>("ui/" + n);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width(), (*recipe)["width"].get<int>());
        EXPECT_EQ(tex->height(), (*recipe)["height"].get<int>());
        PictureStats s = stats(*tex);
        EXPECT_GT(s.visible, 20) << "blank";
        // rfind with position 0 can match only at the start, so this tests for the prefix "fx_".
        // The exempt pictures skip just the contrast and colour checks; their size and visibility
        // are still tested.
        if (n.rfind("fx_", 0) != 0 && n != "dialog_backdrop" && n != "hud_scope_glow") {
            EXPECT_GT(s.lumaSpread, 0.25f) << "a flat blot, no drawing on it";
            EXPECT_GT(s.colours, 4);
        }
    }
}

TEST_F(UiKit, PressedLooksDifferFromTheirButtons) {
    for (const auto& n : filesIn("textures/ui", ".json")) {
        const std::string suffix = "_pressed";
        // The length test comes first because the sizes are unsigned: for a name shorter than the
        // suffix the subtraction would wrap round. "btn_back_pressed" passes and leaves
        // "btn_back", which must exist as a texture as well.
        if (n.size() <= suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string base = n.substr(0, n.size() - suffix.size());
        SCOPED_TRACE(base);
        auto up = asset<host::Texture>("ui/" + base), down = asset<host::Texture>("ui/" + n);
        ASSERT_TRUE(up && down);
        ASSERT_EQ(up->width(), down->width());
        int differing = 0;
        for (int y = 0; y < up->height(); y += 4)
            for (int x = 0; x < up->width(); x += 4) {
                host::Color a = up->GetPixel(x, y), b = down->GetPixel(x, y);
                // Each sample adds 0 or 1. A change of hue that keeps the same grey and alpha does
                // not count as a difference.
                differing += std::abs(a.grayscale() - b.grayscale()) > 0.05f || std::abs(a.a - b.a) > 0.1f;
            }
        // Dividing by 16 gives the number of samples, and by 20 a twentieth of them. A 160 x 80
        // button has 800 samples, so more than 40 must differ.
        EXPECT_GT(differing, up->width() * up->height() / 16 / 20) << "pressed look barely changes";
    }
}

TEST_F(UiKit, ScopeOverlayIsOpaqueOutsideTheLensAndClearInside) {
    auto tex = asset<host::Texture>("ui/hud_scope_overlay");
    ASSERT_TRUE(tex);
    // The sample points below are fixed pixels around the centre (640, 360), so they hold only for
    // this size.
    EXPECT_EQ(tex->width(), 1280);
    EXPECT_EQ(tex->height(), 720);
    EXPECT_GT(tex->GetPixel(20, 20).a, 0.95f);            // corner
    EXPECT_GT(tex->GetPixel(640 + 330, 360).a, 0.95f);    // just outside the lens
    // The point lies on the diagonal, about 85 pixels from the centre, to miss both the horizontal
    // and the vertical wire.
    EXPECT_LT(tex->GetPixel(640 + 60, 360 + 60).a, 0.3f); // between the wires
    EXPECT_GT(tex->GetPixel(640 + 100, 360).a, 0.6f);     // on the horizontal wire
}

TEST_F(UiKit, NamedMenuResourcesAllLoad) {
    for (const std::string n : {"buttonsBg", "Play_Btn", "helpBtn", "HelpScreen", "instructionBG",
                                "Music_On_Btn", "Music_Off_Btn", "Share_Btn", "more_apps_btn", "Sound_On_Btn",
                                "Sound_Off_Btn", "texTitle", "texBG", "texQuit", "texTryMe"}) {
        SCOPED_TRACE(n);
        auto tex = asset<host::Texture>(n);
        ASSERT_TRUE(tex);
        EXPECT_GT(stats(*tex).visible, 100);
    }
}

struct StyleCase {
    const char* skin;
    // Index into the skin's customStyles, counted from 0.
    int number;
    const char* background; // the normal picture; "" for a style with none
};

TEST_F(UiKit, SkinsGiveEveryNumberedStyleItsPicture) {
    const StyleCase cases[] = {
        {"mission_hud", 6, "ui/btn_restart"},
        {"mission_hud", 7, "ui/btn_resume"},
        {"mission_hud", 8, "ui/btn_pause"},
        {"mission_hud", 9, "ui/btn_menu"},
        {"mission_hud", 10, ""},
        {"mission_hud", 12, "ui/btn_next"},
        {"mission_hud", 13, "ui/btn_back"},
        {"campaign_menu", 1, "ui/btn_play"},
        {"campaign_menu", 2, "ui/btn_more_games"},
        {"campaign_menu", 3, "ui/btn_yes"},
        {"campaign_menu", 4, "ui/btn_no"},
        {"campaign_menu", 5, "ui/btn_sound_on"},
        {"campaign_menu", 6, "ui/btn_sound_off"},
        {"campaign_menu", 7, "ui/btn_level_locked"},
        {"campaign_menu", 8, "ui/btn_level_1"},
        {"campaign_menu", 9, "ui/btn_level_2"},
        {"campaign_menu", 10, "ui/btn_level_3"},
        {"campaign_menu", 11, "ui/btn_level_4"},
        {"campaign_menu", 12, "ui/btn_share"},
        {"campaign_menu", 13, "ui/btn_back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + " style " + std::to_string(c.number));
        auto skin = asset<host::GUISkin>(c.skin);
        ASSERT_TRUE(skin);
        // The highest number in the table is 13, so 14 styles must be there before any is indexed.
        ASSERT_GE(skin->customStyles.size(), 14u);
        const host::GUIStyle& s = skin->customStyles[size_t(c.number)];
        // A style without a picture has nothing more to check, hence the jump past the pressed
        // look and the border.
        if (*c.background == 0) {
            EXPECT_FALSE(s.normal.background);
            continue;
        }
        ASSERT_TRUE(s.normal.background);
        EXPECT_EQ(s.normal.background->name, c.background);
        // Held down, a picture button shows its pressed look (the locked slot does not react).
        ASSERT_TRUE(s.active.background);
        // The skin is compared too, because number 7 in mission_hud is the resume button, which
        // does have a pressed look.
        if (c.number == 7 && std::string(c.skin) == "campaign_menu")
            EXPECT_EQ(s.active.background->name, c.background);
        else
            EXPECT_EQ(s.active.background->name, std::string(c.background) + "_pressed");
        EXPECT_EQ(s.border.horizontal() + s.border.vertical(), 0) << "pictures stretch whole";
    }
    // The HUD's label styles are text styles with a size of their own.
    auto hud = asset<host::GUISkin>("mission_hud");
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(hud->customStyles[size_t(i)].fontSize, 0);
}

struct Loudness {
    float peak = 0, rms = 0;
};

Loudness loudness(const host::AudioClip& clip) {
    Loudness l;
    // The squares are summed in double, since a long clip adds up very many small values that a
    // float would round away.
    double sum = 0;
    int n = clip.samples * clip.channels;
    for (int i = 0; i < n; ++i) {
        // The running index is split into sample and channel: in a stereo clip, i = 5 reads sample
        // 2 of channel 1.
        float v = clip.sample(i / clip.channels, i % clip.channels);
        l.peak = std::max(l.peak, std::abs(v));
        sum += double(v) * v;
    }
    // An empty clip gives 0 instead of a division by zero, and then fails the loudness checks.
    l.rms = n ? float(std::sqrt(sum / n)) : 0;
    return l;
}

struct SoundCase {
    const char* name;
    // Both limits are inclusive and in the unit of the clip's length.
    float minLength, maxLength;
};

TEST_F(UiKit, SoundsHaveTheirLengthAndAreHeard) {
    const SoundCase cases[] = {
        {"sniper_shot", 0.5f, 3},       {"rotary_burst", 0.4f, 2},       {"enemy_rifle", 0.2f, 1.5f},
        {"rocket_launch", 0.8f, 3},     {"explosion_small", 0.8f, 3},    {"explosion_large", 1.5f, 5},
        {"crash_explosion", 2, 6},      {"rotor_loop", 0.5f, 2},         {"heli_flyby", 2, 6},
        {"metal_ping", 0.3f, 2},        {"wood_hit", 0.1f, 1},           {"footstep", 0.1f, 0.6f},
        {"button_click", 0.03f, 0.3f},  {"menu_music", 10, 30},          {"enemy_attack", 0.2f, 1.5f},
        {"radio_circle_back", 0.4f, 2}, {"radio_affirm", 0.4f, 2},       {"radio_all_quiet", 0.4f, 2},
        {"radio_anyone_see", 0.6f, 3},  {"radio_nothing_here", 0.6f, 3}, {"radio_enemies", 0.6f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = asset<host::AudioClip>(c.name);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length, c.minLength);
        EXPECT_LE(clip->length, c.maxLength);
        Loudness l = loudness(*clip);
        EXPECT_GT(l.peak, 0.2f) << "too quiet to hear";
        EXPECT_LE(l.peak, 1.0f) << "clips";
        // Catches what the peak check lets through: a single full-scale sample among 44100 silent
        // ones has a peak of 1 but an rms of only about 0.005.
        EXPECT_GT(l.rms, 0.01f) << "mostly silence";
    }
}

TEST_F(UiKit, LoopsJoinWithoutAClick) {
    for (const std::string name : {"rotor_loop", "menu_music"}) {
        SCOPED_TRACE(name);
        auto clip = asset<host::AudioClip>(name);
        ASSERT_TRUE(clip);
        ASSERT_GT(clip->samples, 100);
        // A looping clip jumps from its last sample straight to its first, and a large step there
        // is heard as a click. From 0.1 to -0.1 is a step of 0.2 and passes.
        float last = clip->sample(clip->samples - 1, 0), first = clip->sample(0, 0);
        EXPECT_LT(std::abs(last - first), 0.25f);
    }
}

} // namespace
