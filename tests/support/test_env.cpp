#include "tests/support/test_env.h"

#include <dlfcn.h>

#include "host/core/log.h"

namespace testsupport {
namespace {
// Under the leak checker: the system's software GL driver is unloaded when its display closes,
// and its leftover allocations would then be reported from an unknown module that no
// suppression can name. Keeping it mapped lets tests/lsan.supp recognise them.
void keepGlDriverMapped() {
#ifdef ROTORFIRE_SANITIZE
    for (const char* path :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(path, RTLD_LAZY | RTLD_NODELETE);
#endif
}
} // namespace

void setUpProcess() {
    host::log::setEcho(false);
    keepGlDriverMapped();
}
} // namespace testsupport
