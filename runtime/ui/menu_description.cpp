#include "runtime/ui/menu_description.h"

#include "runtime/image/image.h"

namespace rt::ui {
namespace {

// The fewest bytes one item record takes: seven one-byte packed fields and
// texts, the two single bytes and the class number.
constexpr size_t kMinItemBytes = 10;

// Stored Index values that mean "no index" besides the most negative one.
constexpr uint32_t kOtherNoIndex[] = {0x80000010u, 0x80100000u};

class MenuReader {
  public:
    MenuReader(const uint8_t* bytes, size_t size) : m_in(bytes, size), m_size(size) {}

    bool read(MenuBarDescription& out, std::string& error) {
        int32_t count = 0;
        if (!read_count("menu", count))
            return fail(error);
        for (int32_t i = 0; i < count; ++i) {
            MenuItemDescription menu;
            std::string where = "menu " + std::to_string(i);
            // A top-level record is always followed by its item list.
            if (!read_item(menu, where) || !read_children(menu, where, 1))
                return fail(error);
            out.menus.push_back(std::move(menu));
        }
        return true;
    }

  private:
    bool fail(std::string& error) {
        error = m_error;
        return false;
    }

    // A count of item records, each at least kMinItemBytes long, so that a
    // count larger than the rest of the stream is refused before anything
    // is reserved for it.
    bool read_count(const std::string& what, int32_t& count) {
        count = m_in.integer();
        if (m_in.failed()) {
            m_error = "the description ends inside the " + what + " count";
            return false;
        }
        if (count < 0 || size_t(count) * kMinItemBytes > m_size - m_in.position()) {
            m_error = "the " + what + " count " + std::to_string(count) +
                      " runs past the end of the description";
            return false;
        }
        return true;
    }

    bool read_item(MenuItemDescription& item, const std::string& where) {
        item.kind = m_in.integer();
        item.text = m_in.text();
        item.name = m_in.text();
        item.index = m_in.integer();
        for (uint32_t other : kOtherNoIndex) {
            if (uint32_t(item.index) == other)
                item.index = kNoMenuIndex;
        }
        item.command_key = m_in.text();
        item.balloon_help = m_in.text();
        item.disabled_balloon_help = m_in.text();
        item.flags = m_in.byte();
        item.has_submenu = m_in.byte() != 0;
        item.class_number = m_in.integer();
        if (m_in.failed()) {
            m_error = where + " runs past the end of the description";
            return false;
        }
        return true;
    }

    // The item list that follows `parent`; each item with its submenu byte
    // set is followed by its own list.
    bool read_children(MenuItemDescription& parent, const std::string& where, int depth) {
        if (depth > kMaxMenuDepth) {
            m_error = where + ": submenus nest deeper than " + std::to_string(kMaxMenuDepth);
            return false;
        }
        int32_t count = 0;
        if (!read_count(where + " item", count))
            return false;
        parent.children.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i) {
            MenuItemDescription item;
            std::string at = where + ", item " + std::to_string(i);
            if (!read_item(item, at))
                return false;
            if (item.has_submenu && !read_children(item, at, depth + 1))
                return false;
            parent.children.push_back(std::move(item));
        }
        return true;
    }

    PackedReader m_in;
    size_t m_size;
    std::string m_error;
};

void write_item(PackedWriter& out, const MenuItemDescription& item, bool with_children) {
    out.integer(item.kind);
    out.text(item.text);
    out.text(item.name);
    out.integer(item.index);
    out.text(item.command_key);
    out.text(item.balloon_help);
    out.text(item.disabled_balloon_help);
    out.byte(item.flags);
    out.byte(item.has_submenu ? 1 : 0);
    out.integer(item.class_number);
    if (!with_children)
        return;
    out.integer(int32_t(item.children.size()));
    for (const MenuItemDescription& child : item.children)
        write_item(out, child, child.has_submenu);
}

} // namespace

bool read_menu_description(const uint8_t* bytes, size_t size, MenuBarDescription& out,
                           std::string& error) {
    out = {};
    return MenuReader(bytes, size).read(out, error);
}

std::vector<uint8_t> write_menu_description(const MenuBarDescription& d) {
    PackedWriter out;
    out.integer(int32_t(d.menus.size()));
    for (const MenuItemDescription& menu : d.menus)
        write_item(out, menu, true);
    return out.bytes();
}

} // namespace rt::ui
