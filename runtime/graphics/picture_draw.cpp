// Drawing a picture: preparing a stored picture's bitmap once (16-bit, or
// 32-bit with the mask of its white pixels for transparent drawing: mask
// ANDed, then the picture with those pixels blackened ORed), and the plain
// or scaled copy.
#include "runtime/graphics/graphics_internal.h"
#include "runtime/graphics/picture_internal.h"

#include <cstring>

namespace rt::graphics {
namespace {

using platform::BitmapId;
using platform::Rect;

constexpr platform::Color kWhite = 0xFFFFFF;

Rect whole(int32_t width, int32_t height) {
    return {0, 0, width, height};
}

// A 32-bit copy of `source` (any depth); 0 when it cannot be made.
BitmapId copy_to_32_bits(BitmapId source, int32_t width, int32_t height) {
    std::string error;
    BitmapId copy = platform::create_bitmap(width, height, 32, nullptr, 0, error);
    if (!copy)
        return 0;
    platform::DcId dc = platform::create_bitmap_dc(copy);
    platform::stretch_bitmap(dc, whole(width, height), source, whole(width, height),
                             platform::RasterOp::copy);
    platform::release_dc(dc);
    return copy;
}

// The stored pixels as a bitmap: the item's 5-5-5 rows copied into a
// 16-bit bitmap of the same layout, which copies convert row by row as they
// draw (half the memory of a 32-bit copy, and about as quick); with `wide`,
// converted once into a 32-bit bitmap, whose white pixels transparent
// drawing blackens.
BitmapId bitmap_from_item(const PictureItem& item, bool wide) {
    std::string error;
    BitmapId stored = platform::create_bitmap(item.width, item.height, 16, nullptr, 0, error);
    platform::BitmapInfo info;
    if (!stored || !platform::bitmap_info(stored, info) ||
        uint64_t(info.stride) * uint64_t(info.height) != item.byte_count) {
        if (stored)
            platform::destroy_bitmap(stored);
        return 0;
    }
    std::memcpy(info.pixels, item.pixels, item.byte_count);
    if (!wide)
        return stored;
    BitmapId converted = copy_to_32_bits(stored, item.width, item.height);
    platform::destroy_bitmap(stored);
    return converted;
}

void prepare(PictureBitmap& b) {
    if (b.stored && !b.bitmap)
        b.bitmap = bitmap_from_item(b.item, false);
}

void discard_prepared(PictureBitmap& b) {
    platform::destroy_bitmap(b.bitmap);
    platform::destroy_bitmap(b.mask);
    b.bitmap = b.mask = 0;
}

void copy_with_mask(platform::DcId dc, const Rect& dst, BitmapId bitmap, BitmapId mask,
                    const Rect& src) {
    platform::stretch_bitmap(dc, dst, mask, src, platform::RasterOp::and_op);
    platform::stretch_bitmap(dc, dst, bitmap, src, platform::RasterOp::or_op);
}

void draw_stored(PictureBitmap& b, bool transparent, platform::DcId dc, const Rect& dst,
                 const Rect& src) {
    if (transparent && !b.mask) {
        // The mask is made from the 32-bit copy, blackening its white pixels.
        discard_prepared(b);
        b.bitmap = bitmap_from_item(b.item, true);
        if (b.bitmap)
            b.mask = build_white_mask(b.bitmap, true);
    } else if (!transparent && b.mask) {
        // The blackened pixels must be white again: start over from the item.
        discard_prepared(b);
    }
    prepare(b);
    if (!b.bitmap)
        return;
    if (transparent && b.mask)
        copy_with_mask(dc, dst, b.bitmap, b.mask, src);
    else
        platform::stretch_bitmap(dc, dst, b.bitmap, src, platform::RasterOp::copy);
}

// An off-screen picture changes whenever it is drawn into, so its mask and
// blackened copy are made for each transparent draw.
void draw_offscreen(PictureBitmap& b, bool transparent, platform::DcId dc, const Rect& dst,
                    const Rect& src) {
    if (!transparent) {
        platform::stretch_bitmap(dc, dst, b.bitmap, src, platform::RasterOp::copy);
        return;
    }
    BitmapId copy = copy_to_32_bits(b.bitmap, b.width, b.height);
    BitmapId mask = copy ? build_white_mask(copy, true) : 0;
    if (mask)
        copy_with_mask(dc, dst, copy, mask, src);
    platform::destroy_bitmap(mask);
    platform::destroy_bitmap(copy);
}

} // namespace

BitmapId build_white_mask(BitmapId bitmap, bool blacken) {
    platform::BitmapInfo info;
    if (!platform::bitmap_info(bitmap, info) || info.bits_per_pixel != 32)
        return 0;
    const platform::Color palette[2] = {platform::rgb(0, 0, 0), kWhite};
    std::string error;
    BitmapId mask = platform::create_bitmap(info.width, info.height, 1, palette, 2, error);
    platform::BitmapInfo mask_info;
    if (!mask || !platform::bitmap_info(mask, mask_info))
        return 0;
    for (int32_t y = 0; y < info.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(info.pixels + size_t(y) * size_t(info.stride));
        uint8_t* bits = mask_info.pixels + size_t(y) * size_t(mask_info.stride);
        for (int32_t x = 0; x < info.width; ++x) {
            if ((row[x] & kWhite) != kWhite)
                continue;
            bits[x >> 3] |= uint8_t(0x80 >> (x & 7));
            if (blacken)
                row[x] = 0;
        }
    }
    return mask;
}

void prepare_picture(Object* object) {
    if (PictureObject* picture = as_picture(object); picture && picture->bitmap)
        prepare(*picture->bitmap);
}

void draw_picture(Object* object, platform::DcId dc, const Rect& dst, const Rect& src) {
    PictureObject* picture = as_picture(object);
    if (!picture || !picture->bitmap || dst.is_empty() || src.is_empty())
        return;
    platform::set_stretch_mode(dc, platform::StretchMode::delete_scans);
    bool transparent = picture->transparent != 0;
    if (picture->bitmap->stored)
        draw_stored(*picture->bitmap, transparent, dc, dst, src);
    else
        draw_offscreen(*picture->bitmap, transparent, dc, dst, src);
}

void draw_backdrop(Object* picture, platform::DcId dc, int32_t x, int32_t y, int32_t clip_width,
                   int32_t clip_height) {
    int32_t width = picture_width(picture), height = picture_height(picture);
    if (width <= 0 || height <= 0 || clip_width <= 0 || clip_height <= 0)
        return;
    platform::set_clip_region(dc, platform::Region({0, 0, clip_width, clip_height}));
    draw_picture(picture, dc, {x, y, x + width, y + height}, {0, 0, width, height});
    platform::clear_clip(dc);
    // A drawing state attached to this context has lost its clip.
    forget_current_state();
}

} // namespace rt::graphics
