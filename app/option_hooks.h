#pragma once
// The options screen's part in a run: the player's stored volumes, look and key bindings are
// applied before the first frame, the stored window choices open the window (where the command
// line gives none), and --help ends with the controls.
namespace app {

void installOptionHooks();

} // namespace app
