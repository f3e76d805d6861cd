#pragma once
// A World with the GUI module and a 800 × 600 screen, and helpers that queue pointer events
// the way the input module does (screen pixels, origin bottom-left).
#include <gtest/gtest.h>

#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/input/input_events.h"

namespace guitest {

class GuiWorld : public ::testing::Test {
protected:
    void SetUp() override {
        host::registerGuiTypes();
        host::Screen::setSize(800, 600);
        host::GuiModule::of(world);
    }

    host::InputEventQueue& queue() { return world.service<host::InputEventQueue>(); }
    host::GuiDrawList& drawList() { return world.service<host::GuiDrawList>(); }
    host::GuiModule& gui() { return host::GuiModule::of(world); }

    // Positions are given in GUI pixels (top-left origin) and queued in screen pixels.
    void pointer(host::InputEventType type, float guiX, float guiY, int finger = -1) {
        host::InputEvent e;
        e.type = type;
        e.position = {guiX, 600.0f - guiY};
        e.fingerId = finger;
        queue().events.push_back(e);
    }
    void down(float x, float y, int finger = -1) { pointer(host::InputEventType::PointerDown, x, y, finger); }
    void move(float x, float y, int finger = -1) { pointer(host::InputEventType::PointerMove, x, y, finger); }
    void up(float x, float y, int finger = -1) { pointer(host::InputEventType::PointerUp, x, y, finger); }
    void frame() { world.frame(1.0 / 60); }
    void frames(int n) { world.frames(n, 1.0 / 60); }

    host::World world;
};

} // namespace guitest
