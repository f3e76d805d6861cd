/*
 * Holds the one set of hooks, built on first use.
 */
#include "host/app/app_hooks.h"

namespace host {

AppHooks& appHooks() {
    static AppHooks hooks;
    return hooks;
}

} // namespace host
