// Typewriter text, the key-triggered fade and the money counter.
#include "host/gui/canvas.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "menus/auto_typing_text.h"
#include "menus/general1.h"
#include "menus/true_false.h"
#include "tests/menus/menu_test_support.h"

namespace {

using game::AutoTypingText;

class TypingTest : public menustest::MenuWorld {
protected:
    // Steps of 10 ms are fine enough to look 50 ms after a character is due without reaching the
    // next one.
    static constexpr double step = 0.01;
    host::Text& makeText(const std::string& shown) {
        auto& t = host::GameObject::Create("Story").AddComponent<host::Text>();
        t.text = shown;
        return t;
    }
    // Runs whole steps until the time has passed. The 1e-9 taken off keeps rounding in the summed
    // steps from adding an extra frame, so 0.1 s is ten steps.
    void stepFor(double seconds) {
        double end = world.time().time + seconds - 1e-9;
        while (world.time().time < end)
            world.frame(step);
    }
};

TEST_F(TypingTest, OneCharacterAppearsPerDelayAndTheSequenceEndsOneDelayAfterTheLast) {
    host::Text& text = makeText("HELLO");
    text.gameObject().AddComponent<game::typingtext>().typeDuration = 1; // 0.2 s per character
    world.frame(step);                                                   // Start: the first character at once
    EXPECT_EQ(text.text, "H");
    double started = world.time().time;
    // With 0.2 s per character, E is due at 0.2, the first L at 0.4, the second at 0.6 and O at
    // 0.8 s. Each check comes 50 ms after one of these, apart from the first, which shows that
    // nothing is added early, and the last, which lies past the end at 1.0 s.
    struct Check {
        double at;
        const char* shown;
    } checks[] = {{0.1, "H"}, {0.25, "HE"}, {0.45, "HEL"}, {0.65, "HELL"}, {0.85, "HELLO"}, {1.5, "HELLO"}};
    for (const auto& c : checks) {
        // Each wait is worked out from the start time, so a small overshoot in one check does not
        // add up over the later ones.
        stepFor(started + c.at - world.time().time);
        EXPECT_EQ(text.text, c.shown) << "at " << c.at << " s";
        if (c.at == 0.85) {
            EXPECT_EQ(world.liveSequenceCount(), 1u) << "waits one delay after the last character";
        }
    }
    EXPECT_EQ(world.liveSequenceCount(), 0u);
}

// The field holds its default until the first frame. Then the component copies the element's text
// into it and types that text back into the element from the first character.
TEST_F(TypingTest, TypingTextTakesTheShownTextIntoItsField) {
    host::Text& text = makeText("Mission briefing");
    auto& typing = text.gameObject().AddComponent<game::typingtext>();
    EXPECT_EQ(typing.text, "Text to type");
    world.frame(step);
    EXPECT_EQ(typing.text, "Mission briefing");
    stepFor(2.5);
    EXPECT_EQ(text.text, "Mission briefing");
}

// TypeText appends to what is already shown. Clearing the element first is typingtext's doing,
// which is why "HELLO" above starts again from "H".
TEST_F(TypingTest, WhatTheElementShowedStaysInFront) {
    host::Text& text = makeText("Score: ");
    AutoTypingText::TypeText(text, "42", 0.2f);
    stepFor(0.5);
    EXPECT_EQ(text.text, "Score: 42");
}

TEST_F(TypingTest, EmptyTextEndsAtOnce) {
    host::Text& text = makeText("kept");
    AutoTypingText::TypeText(text, "", 2);
    // Checked before any frame runs: with nothing to type, no sequence may be left waiting after
    // the call returns.
    EXPECT_EQ(world.liveSequenceCount(), 0u);
    world.frame(step);
    EXPECT_EQ(text.text, "kept");
}

// The sequence writes to its element, so it has to stop once that is destroyed. The text reference
// is dead after that too, so only the sequence count is checked.
TEST_F(TypingTest, TypingEndsWithItsElement) {
    host::Text& text = makeText("");
    AutoTypingText::TypeText(text, "a long line of text", 5);
    world.frame(step);
    host::Destroy(&text.gameObject());
    world.frame(step);
    stepFor(0.5);
    EXPECT_EQ(world.liveSequenceCount(), 0u);
}

TEST_F(TypingTest, TypingTextWithoutATextElementLogsAndDoesNothing) {
    host::GameObject::Create("No text").AddComponent<game::typingtext>();
    world.frame(step);
    EXPECT_TRUE(logged("no Text", host::LogLevel::Warning));
    EXPECT_EQ(world.liveSequenceCount(), 0u);
}

// ---------------------------------------------------------------- fade

class FadeTest : public menustest::MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        host::GameObject& go = host::GameObject::Create("Sign");
        renderer = &go.AddComponent<host::MeshRenderer>();
        // Three different colour channels make it visible if the fade changes or swaps any of
        // them, and alpha starts at full.
        renderer->setSharedMaterial(std::make_shared<host::Material>(host::MaterialKind::Transparent,
                                                                     host::Color(0.2f, 0.4f, 0.6f, 1)));
        go.AddComponent<game::general1>();
        // Lets general1 start before a test presses its key.
        frame();
    }
    float alpha() { return renderer->material()->color.a; }
    // Reads before it advances, so the first entry is the alpha left by the previous frame and
    // entry i the alpha i frames later.
    std::vector<float> recordAlphas(int count) {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(alpha());
            frame();
        }
        return out;
    }
    // The key is down for exactly one frame, and that frame already starts the fade, so the first
    // value recorded afterwards is its first step.
    void pressG() {
        input.pressKey(host::KeyCode::G);
        frame();
        input.releaseKey(host::KeyCode::G);
    }
    host::MeshRenderer* renderer = nullptr;
};

TEST_F(FadeTest, TenStepsFromOneDownToAboutATenthKeepingTheColour) {
    pressG();
    std::vector<float> seen = recordAlphas(14);
    ASSERT_NEAR(seen[0], 1, 1e-6);
    // The alpha drops by 0.1 a frame: entry 3 is 0.7 and entry 9 is 0.1. There the fade ends, so
    // the object stays faintly visible.
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR(seen[size_t(i)], 1 - 0.1f * float(i), 1e-5) << "step " << i;
    for (size_t i = 10; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], 0.1f, 1e-5) << "the value near 0 is never set";
    EXPECT_EQ(world.liveSequenceCount(), 0u);
    host::Color c = renderer->material()->color;
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
}

// A new press does not cancel the running fade. The first has gone down by several steps when the
// second begins at 1, and from then on both set the same alpha.
TEST_F(FadeTest, PressingAgainStartsASecondFadeAlongsideTheFirst) {
    pressG();
    recordAlphas(3);
    pressG();
    EXPECT_EQ(world.liveSequenceCount(), 2u);
    std::vector<float> seen = recordAlphas(12);
    EXPECT_EQ(world.liveSequenceCount(), 0u);
    EXPECT_NEAR(seen.back(), 0.1f, 1e-5);
    // Both fades write every frame, so the alpha climbs back up at least once.
    bool climbed = false;
    // Steps are 0.1 apart, so a rise of more than 0.05 is a real jump between the two fades and
    // not rounding.
    for (size_t i = 1; i < seen.size(); ++i)
        climbed = climbed || seen[i] > seen[i - 1] + 0.05f;
    EXPECT_TRUE(climbed);
}

// The sign from SetUp reacts to the same key but has a renderer, so the warning can only come from
// the bare object.
TEST_F(FadeTest, NoRendererIsLogged) {
    host::GameObject::Create("Bare").AddComponent<game::general1>();
    pressG();
    EXPECT_TRUE(logged("no Renderer", host::LogLevel::Warning));
}

// ---------------------------------------------------------------- money counter

class MoneyTest : public menustest::MenuWorld {};

// unlock() takes one from the static counter and writes the result over the stored value. The 50
// is not read: 0 - 1 stores -1, and the next call stores -2.
TEST_F(MoneyTest, UnlockStoresTheCounterAfterSpendingOne) {
    store.SetInt("Money", 50);
    auto& tf = host::GameObject::Create("Shop").AddComponent<game::TrueFalse>();
    tf.unlock();
    EXPECT_EQ(store.GetInt("Money"), -1) << "the counter starts at 0 whatever the store holds";
    tf.unlock();
    EXPECT_EQ(store.GetInt("Money"), -2);
}

TEST_F(MoneyTest, CounterStartsFromZeroOnEveryRun) {
    game::TrueFalse::count = -7;
    {
        // The counter is static and would otherwise carry over between runs. Constructing a World
        // is what sets it back to 0.
        host::World nextRun;
        EXPECT_EQ(game::TrueFalse::count, 0);
    }
    // The inner world took over as the current one and is now gone, so the fixture's world has to
    // be put back before tear-down uses it.
    world.makeCurrent();
}

TEST_F(MoneyTest, UnlockAndLinkAreCallableByName) {
    auto& tf = host::GameObject::Create("Shop").AddComponent<game::TrueFalse>();
    const host::TypeInfo* type = host::TypeRegistry::instance().find("TrueFalse");
    ASSERT_NE(type, nullptr);
    world.callMethod(tf, *type->method("unlock"), {}, "test");
    EXPECT_EQ(store.GetInt("Money"), -1);
    // link() gets its address as a host::Value, the way a call from content passes an argument,
    // and the address ends up in the OpenedUrls service where it can be compared.
    world.callMethod(tf, *type->method("link"), host::Value(std::string("https://example.org/rate")), "test");
    EXPECT_EQ(world.service<host::OpenedUrls>().urls, std::vector<std::string>{"https://example.org/rate"});
}

} // namespace
