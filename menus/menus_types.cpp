/*
 * Adds the component types of the menus to the host's type registry in a single call.
 */
#include "menus/menus_types.h"

#include "host/core/type_registry.h"
#include "menus/auto_typing_text.h"
#include "menus/events_menu.h"
#include "menus/general1.h"
#include "menus/level_manager.h"
#include "menus/main_menu_manager.h"
#include "menus/menu.h"
#include "menus/menu0.h"
#include "menus/menu_korvex.h"
#include "menus/splash_screen.h"
#include "menus/testing_buttons.h"
#include "menus/true_false.h"

namespace game {

// `add` is a template over the component type, so a new component needs both its header above and
// a line here. The registry belongs to the caller and is only filled.
void registerMenusTypes(host::TypeRegistry& registry) {
    registry.add<SplashScreen1>();
    registry.add<Menu_Korvex>();
    registry.add<Menu0>();
    registry.add<Menu>();
    registry.add<AutoTypingText>();
    registry.add<typingtext>();
    registry.add<general1>();
    registry.add<TrueFalse>();
    registry.add<MainMenuManager>();
    registry.add<levelManager>();
    registry.add<EVENTS>();
    registry.add<testingbuttons>();
}

} // namespace game
