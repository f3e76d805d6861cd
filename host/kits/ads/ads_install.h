#pragma once
// The ad kit's entry point for the app: the offline ad networks' module.
namespace host {

class World;

void installAds(World& world);

} // namespace host
