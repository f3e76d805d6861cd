#pragma once
// The touch-controls kit's entry points for the app.
namespace host {

class World;
struct AppOptions;

// The on-screen controls; idempotent.
void registerTouchTypes();
// The World's control registry; with --touch-mouse the controls show from the start.
void installTouch(World& world, const AppOptions& options);

} // namespace host
