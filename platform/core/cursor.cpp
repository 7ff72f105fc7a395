// Cursor shapes: the system shapes and 32 x 32 cursors made from bitmaps.
#include "platform/base/handles.h"
#include "platform/core/window_store.h"
#include "platform/draw/bitmap_store.h"

namespace platform::core {

namespace {
// System entries use only `shape`. Custom entries hold 32 x 32 ARGB pixels and a hot spot inside
// them.
struct Cursor {
    bool custom = false;
    SystemCursor shape = SystemCursor::arrow;
    std::vector<uint32_t> argb; // 32 x 32
    Point hot_spot;
};

base::HandleTable<Cursor>& cursors() {
    static base::HandleTable<Cursor> table;
    return table;
}

// Holds one handle per system shape, indexed by the enum value up to `SystemCursor::no`; each
// stays 0 until that shape is first requested.
CursorId system_ids[int(SystemCursor::no) + 1] = {};
} // namespace

void apply_cursor() {
    State& s = state();
    if (!s.backend || !s.backend->set_cursor)
        return;
    backend::CursorShape shape;
    Cursor* c = cursors().get(s.cursor_shape);
    // A current handle of 0, or one no longer in the table, leaves `shape` at its defaults and is
    // reported to the backend through the second argument. Custom pixels are passed as a pointer
    // into the entry's vector.
    if (c) {
        shape.system = c->shape;
        shape.custom = c->custom;
        shape.argb = c->custom ? c->argb.data() : nullptr;
        shape.hot_spot = c->hot_spot;
    }
    s.backend->set_cursor(shape, c != nullptr);
}

} // namespace platform::core

namespace platform {

CursorId system_cursor(SystemCursor shape) {
    int i = int(shape);
    if (i < 0 || i > int(SystemCursor::no))
        return 0;
    CursorId& id = core::system_ids[i];
    // The entry is added again whenever the table no longer holds the stored handle, so a shape
    // can get a new handle.
    if (!core::cursors().get(id)) {
        auto c = std::make_unique<core::Cursor>();
        c->shape = shape;
        id = core::cursors().add(std::move(c));
    }
    return id;
}

CursorId create_cursor(BitmapId image, BitmapId mask, Point hot_spot, std::string& error) {
    draw::Bitmap* img = draw::find_bitmap(image);
    draw::Bitmap* msk = draw::find_bitmap(mask);
    if (!img || !msk) {
        error = "cursor bitmap does not exist";
        return 0;
    }
    if (img->width != 32 || img->height != 32 || msk->width != 32 || msk->height != 32) {
        error = "cursor bitmaps must be 32 x 32";
        return 0;
    }
    if (hot_spot.x < 0 || hot_spot.y < 0 || hot_spot.x >= 32 || hot_spot.y >= 32) {
        error = "cursor hot spot lies outside the cursor";
        return 0;
    }
    auto c = std::make_unique<core::Cursor>();
    c->custom = true;
    c->hot_spot = hot_spot;
    c->argb.resize(32 * 32);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            // A mask pixel of 0 makes the cursor pixel opaque, with the image colour and full
            // alpha. Any other mask value gives a fully transparent pixel.
            bool opaque = draw::read_pixel(*msk, draw::row_of(*msk, y), x) == 0;
            Color col = draw::read_pixel(*img, draw::row_of(*img, y), x);
            c->argb[size_t(y) * 32 + size_t(x)] = opaque ? (0xFF000000u | col) : 0;
        }
    }
    CursorId id = core::cursors().add(std::move(c));
    if (!id)
        error = "too many cursors";
    return id;
}

bool destroy_cursor(CursorId cursor) {
    core::Cursor* c = core::cursors().get(cursor);
    // Only cursors made by create_cursor can be destroyed; system entries are refused.
    if (!c || !c->custom)
        return false;
    // Switching to the arrow first means the backend never keeps pointing at the pixels of the
    // entry being removed.
    if (core::state().cursor_shape == cursor)
        set_cursor(system_cursor(SystemCursor::arrow));
    return core::cursors().remove(cursor);
}

bool set_cursor(CursorId cursor) {
    // Handle 0 is accepted and selects no cursor entry. Setting the current handle again skips the
    // backend.
    if (cursor && !core::cursors().get(cursor))
        return false;
    if (core::state().cursor_shape == cursor)
        return true;
    core::state().cursor_shape = cursor;
    core::apply_cursor();
    return true;
}

CursorId current_cursor() {
    return core::state().cursor_shape;
}

} // namespace platform
