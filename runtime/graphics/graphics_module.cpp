// Installs the graphics module: the Picture class and the factory that
// turns the image's picture items into Pictures at start-up, the Graphics
// class, and the drawing state's reset at the out-of-memory end.
#include "runtime/graphics/graphics_internal.h"
#include "runtime/graphics/picture_internal.h"

#include "runtime/image/image.h"

namespace rt::graphics {

Object* create_picture_item(const uint32_t* words, uint32_t available);

void install_graphics_module() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    register_builtin_class(picture_class());
    register_builtin_class(graphics_class());
    register_project_item_factory(image_format::kItemPicture, create_picture_item);
    add_out_of_memory_step(&detach_current_state);
}

} // namespace rt::graphics
