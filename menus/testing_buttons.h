#pragma once
// Plain navigation for test scenes: the next scene of the list, or the main menu.
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace game {

class testingbuttons : public host::Behaviour {
public:
    static constexpr const char* typeName = "testingbuttons";
    static void Reflect(host::TypeBuilder<testingbuttons>& t) {
        t.method("Next", &testingbuttons::Next);
        t.method("MainMenu", &testingbuttons::MainMenu);
        t.method("Restart", &testingbuttons::Restart);
        t.method("press", &testingbuttons::press);
        t.method("hold", &testingbuttons::hold);
        t.method("click", &testingbuttons::click);
    }

    void Next();
    void MainMenu();
    // Bound in test scenes; they change nothing a player can see.
    void Restart() {}
    void press() {}
    void hold() {}
    void click() {}
};

} // namespace game
