/*
 * Frees a texture's pixels while a source can supply them again, and reads them back on demand.
 */
#include "host/render/texture.h"

#include "host/core/log.h"

namespace host {

bool Texture::releasePixels() const {
    if (released_ || !source_ || pixels_.empty()) return released_;
    PixelBytes().swap(pixels_); // the memory itself goes, not only the bytes
    released_ = true;
    return true;
}

void Texture::restore() const {
    released_ = false;
    const size_t bytes = size_t(width_) * size_t(height_) * 4;
    // A source that succeeds with the wrong byte count counts as failed, since readers index by
    // width and height.
    if (source_ && source_(pixels_) && pixels_.size() == bytes) return;
    log::warnf("texture {}: its pixels cannot be read back from the asset cache; it shows clear", name);
    pixels_.assign(bytes, 0);
    source_ = nullptr;
}

} // namespace host
