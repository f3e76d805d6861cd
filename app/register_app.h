#pragma once
// Everything the executable adds to the host: the behaviour types of the campaign and of the
// playground, and the bots. Tests and benchmarks that run whole games start the same way.
namespace app {

// Idempotent.
void registerApp();

} // namespace app
