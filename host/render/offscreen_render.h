#pragma once
// One frame of a World drawn without a window: its cameras by depth, then its GUI draw list,
// at the given size (the screen size is that size while drawing). For tests and tools.
#include <string>

namespace host {

class World;
class Texture;

// False (after a log line) when no OpenGL context can be made here.
bool renderToTexture(World& world, Texture& out, int width, int height);
bool renderToPng(World& world, const std::string& file, int width, int height);
// Whether an OpenGL context is available for the two above; *why says why not.
bool offscreenRenderingAvailable(std::string* why = nullptr);

} // namespace host
