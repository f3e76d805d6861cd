#include "menus/menus_types.h"

#include "host/core/type_registry.h"
#include "menus/auto_typing_text.h"
#include "menus/general1.h"
#include "menus/menu.h"
#include "menus/menu0.h"
#include "menus/menu_korvex.h"
#include "menus/splash_screen.h"
#include "menus/true_false.h"

namespace game {

void registerMenusTypes(host::TypeRegistry& registry) {
    registry.add<SplashScreen1>();
    registry.add<Menu_Korvex>();
    registry.add<Menu0>();
    registry.add<Menu>();
    registry.add<AutoTypingText>();
    registry.add<typingtext>();
    registry.add<general1>();
    registry.add<TrueFalse>();
}

} // namespace game
