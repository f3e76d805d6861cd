#pragma once
// Painted recipe textures kept between runs (host/scene/baked_cache.h): painting a recipe of
// many layers costs tens of milliseconds, reading the stored pixels back well under one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Texture;

uint64_t recipeKey(const std::string& recipeText);
// The key of a picture decoded from a file with these bytes.
uint64_t pictureKey(const std::vector<unsigned char>& fileBytes);
std::shared_ptr<Texture> readCachedTexture(const std::string& name, uint64_t key);
void writeCachedTexture(const std::string& name, uint64_t key, const Texture& texture);

} // namespace host
