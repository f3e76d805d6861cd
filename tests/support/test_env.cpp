#include "tests/support/test_env.h"

#include "host/core/log.h"

namespace testsupport {
void setUpProcess() { host::log::setEcho(false); }
} // namespace testsupport
