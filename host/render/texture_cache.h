#pragma once
// Painted recipe textures kept on disk between runs: painting a recipe of many layers costs tens
// of milliseconds, reading the stored pixels back well under one. An entry is found by the
// recipe's own text, so a changed recipe is painted afresh; damaged entries are ignored.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace host {

class Texture;

// ROTORFIRE_CACHE_DIR in the environment, else the build's cache folder; none when empty.
std::optional<std::filesystem::path> textureCacheDir();
// Overrides the folder (tests); an empty path turns the cache off.
void setTextureCacheDir(std::optional<std::filesystem::path> dir);

uint64_t recipeKey(const std::string& recipeText);
std::shared_ptr<Texture> readCachedTexture(const std::string& name, uint64_t key);
// Stores the picture for later runs; failures are silent (the cache is only a shortcut).
void writeCachedTexture(const std::string& name, uint64_t key, const Texture& texture);

} // namespace host
