// Picture and sound items made from ordinary files: PNG artwork becomes a
// 16-bit 5-5-5 picture item, WAV audio an unsigned 8-bit mono 22,050 Hz
// sound item. Each returns the item's bytes from its kind word on and
// throws BuildError naming the file when it cannot be read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagebuild {

std::vector<uint8_t> picture_item_from_png(const std::string& path, bool transparent);
std::vector<uint8_t> sound_item_from_wav(const std::string& path);

// A picture item of `width` x `height` RGBA pixels (rows top-down, no
// padding). Pixels that are not opaque are laid over white first, so that
// a transparent picture leaves the target showing through them.
std::vector<uint8_t> picture_item_from_rgba(const uint8_t* rgba, int32_t width, int32_t height,
                                            bool transparent);

} // namespace imagebuild
