/*
 * Hands one shared type registry to both games in turn, then adds both bots to the shared bot
 * registry and sets the option hooks.
 */
#include "app/register_app.h"

#include "app/bots/fps_bot.h"
#include "app/bots/sniper_bot.h"
#include "app/option_hooks.h"
#include "game/register_types.h"
#include "host/core/type_registry.h"
#include "sandbox/register_types.h"

namespace app {

void registerApp() {
    auto& types = host::TypeRegistry::instance();
    game::registerTypes(types);
    sandbox::registerTypes(types);
    registerSniperBot(host::BotRegistry::instance());
    registerFpsBot(host::BotRegistry::instance());
    installOptionHooks();
}

} // namespace app
