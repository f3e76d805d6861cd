#pragma once

namespace testsupport {
// Registers the host's and the game's types and silences the log's stderr echo.
void setUpProcess();
} // namespace testsupport
