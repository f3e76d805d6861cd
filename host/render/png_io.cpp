/*
 * Converts between PNG data and RGBA textures, reversing the row order both ways because PNG
 * stores its top row first and a texture its bottom row. Reading a file loads its bytes into
 * memory and hands them to the in-memory decoder, so both ways in share one decoding path. Writing
 * reports its outcome only as a bool.
 */
#include "host/render/png_io.h"

#include <cstring>
#include <fstream>
#include <iterator>

// The implementations stay private to this file so that other modules may carry their own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace host {

std::shared_ptr<Texture> decodePng(const std::vector<unsigned char>& bytes, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the image holds, so a row is w * 4 bytes
    // even for a grey image.
    unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h, Texture::Unfilled{}); // every row is copied below
    const size_t row = size_t(w) * 4;
    // With h = 3, source row 0 lands in texture row 2 and source row 2 in row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(&tex->pixels()[size_t(h - 1 - y) * row], data + size_t(y) * row, row);
    stbi_image_free(data);
    return tex;
}

std::shared_ptr<Texture> readPng(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the file";
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes, error);
}

bool writePng(const Texture& texture, const std::string& file) {
    if (texture.width() <= 0 || texture.height() <= 0) return false;
    const int w = texture.width(), h = texture.height();
    stbi_flip_vertically_on_write(1); // PNG rows run from the top down
    return stbi_write_png(file.c_str(), w, h, 4, texture.pixels().data(), w * 4) != 0;
}

} // namespace host
