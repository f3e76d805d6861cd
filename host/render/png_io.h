#pragma once
// PNG files to and from textures (rows flipped so that row 0 of a texture is the bottom).
#include <memory>
#include <string>
#include <vector>

#include "host/render/texture.h"

namespace host {

// nullptr and *error set when the file cannot be read or decoded.
std::shared_ptr<Texture> readPng(const std::string& file, std::string* error = nullptr);
std::shared_ptr<Texture> decodePng(const std::vector<unsigned char>& bytes, std::string* error = nullptr);
bool writePng(const Texture& texture, const std::string& file);

} // namespace host
