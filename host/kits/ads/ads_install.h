#pragma once
// The ad kit's entry point for the app: the offline ad networks' module.
namespace host {

class World;
struct AppOptions;

void installAds(World& world, const AppOptions& options);

} // namespace host
