// The Picture class: stored pictures made from the image's picture items,
// off-screen pictures from newPicture, and their size and Transparent.
#include "runtime/graphics/picture_internal.h"

#include "runtime/image/image.h"

namespace rt::graphics {
namespace {

void free_bitmap(PictureBitmap* bitmap) {
    if (!bitmap)
        return;
    if (bitmap->bitmap)
        platform::destroy_bitmap(bitmap->bitmap);
    if (bitmap->mask)
        platform::destroy_bitmap(bitmap->mask);
    delete bitmap;
}

void destroy_picture(Object* object, ClassRecord*) {
    auto* picture = reinterpret_cast<PictureObject*>(object);
    Object* graphics = picture->graphics;
    picture->graphics = nullptr;
    RuntimeUnlockObject(graphics);
    free_bitmap(picture->bitmap);
    picture->bitmap = nullptr;
}

ClassRecord make_picture_class() {
    ClassRecord cls;
    cls.name = "Picture";
    cls.superclass = object_class();
    cls.instance_size = sizeof(PictureObject);
    cls.destructor = destroy_picture;
    return cls;
}

} // namespace

ClassRecord* picture_class() {
    static ClassRecord cls = make_picture_class();
    return &cls;
}

PictureObject* as_picture(Object* object) {
    if (!object || !object_isa(object, picture_class()))
        return nullptr;
    return reinterpret_cast<PictureObject*>(object);
}

bool is_picture(const Object* object) {
    return object && object_isa(object, picture_class());
}

Object* new_stored_picture(const PictureItem& item) {
    Object* object = new_object(picture_class());
    auto* picture = reinterpret_cast<PictureObject*>(object);
    picture->transparent = item.transparent;
    if (item.depth == 16) {
        picture->bitmap = new PictureBitmap;
        picture->bitmap->stored = true;
        picture->bitmap->item = item;
        picture->bitmap->width = item.width;
        picture->bitmap->height = item.height;
    }
    return object;
}

int32_t picture_width(Object* object) {
    PictureObject* picture = as_picture(object);
    return picture && picture->bitmap ? picture->bitmap->width : 0;
}

int32_t picture_height(Object* object) {
    PictureObject* picture = as_picture(object);
    return picture && picture->bitmap ? picture->bitmap->height : 0;
}

platform::BitmapId offscreen_bitmap(Object* object) {
    PictureObject* picture = as_picture(object);
    if (!picture || !picture->bitmap || picture->bitmap->stored)
        return 0;
    return picture->bitmap->bitmap;
}

// The factory of picture items. An item that fails the checks still
// becomes a Picture, an empty one (0 x 0, draws nothing), so that the
// application's references to it stay valid.
Object* create_picture_item(const uint32_t* words, uint32_t available) {
    PictureItem item;
    std::string error;
    if (!read_picture_item(reinterpret_cast<const uint8_t*>(words), available, item, error))
        item = PictureItem{};
    return new_stored_picture(item);
}

} // namespace rt::graphics

using namespace rt;
using namespace rt::graphics;

// Project item `number` when it is a picture, with one more reference.
extern "C" Object* RuntimePictureReference(int32_t number) {
    Object* item = project_item(number);
    return is_picture(item) ? RuntimeLockObject(item) : nullptr;
}

// A picture of `width` x `height` pixels to draw into; depth 2 is made 4.
// Nil for a depth other than 1, 2, 4, 8, 16, 24 and 32 or a size the
// platform refuses.
extern "C" Object* newPicture(int32_t width, int32_t height, int32_t depth) {
    if (depth == 2)
        depth = 4;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return nullptr;
    std::vector<platform::Color> palette = offscreen_palette(depth);
    std::string error;
    platform::BitmapId bitmap =
        platform::create_bitmap(width, height, depth, palette.data(), palette.size(), error);
    if (!bitmap)
        return nullptr;
    Object* object = new_object(picture_class());
    auto* picture = reinterpret_cast<PictureObject*>(object);
    picture->bitmap = new PictureBitmap;
    picture->bitmap->bitmap = bitmap;
    picture->bitmap->width = width;
    picture->bitmap->height = height;
    return object;
}

extern "C" int32_t pictureWidthGetter(Object* picture, int32_t) {
    return picture_width(picture);
}

extern "C" int32_t pictureHeightGetter(Object* picture, int32_t) {
    return picture_height(picture);
}

extern "C" int32_t pictureTransparentGetter(Object* object, int32_t) {
    PictureObject* picture = as_picture(object);
    return picture ? picture->transparent : 0;
}

extern "C" void pictureTransparentSetter(Object* object, int32_t, int32_t value) {
    if (PictureObject* picture = as_picture(object))
        picture->transparent = value;
}

// The off-screen picture's own Graphics, made on first use and kept by the
// picture; nil for stored pictures, which cannot be drawn into.
extern "C" Object* pictureGraphicsGetter(Object* object, int32_t) {
    PictureObject* picture = as_picture(object);
    if (!picture || !picture->bitmap || picture->bitmap->stored || !picture->bitmap->bitmap)
        return nullptr;
    if (!picture->graphics) {
        platform::DcId dc = platform::create_bitmap_dc(picture->bitmap->bitmap);
        if (!dc)
            return nullptr;
        picture->graphics =
            new_graphics(dc, {0, 0}, picture->bitmap->width, picture->bitmap->height, true);
    }
    return RuntimeLockObject(picture->graphics);
}
