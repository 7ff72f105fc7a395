#include "tools/imagebuild/manifest.h"

#include "runtime/ui/menu_description.h"
#include "tools/imagebuild/build_error.h"

#include <algorithm>

#include <filesystem>
#include <sstream>
#include <toml++/toml.h>

namespace imagebuild {
namespace {

struct Reader {
    std::string path;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw BuildError(path + ": " + where + ": " + what);
    }

    std::string text(const toml::table& t, const char* key, const std::string& where,
                     bool required = false) const {
        const toml::node* node = t.get(key);
        if (!node) {
            if (required)
                fail(where, std::string("missing \"") + key + "\"");
            return {};
        }
        auto value = node->value<std::string>();
        if (!value)
            fail(where, std::string("\"") + key + "\" must be a string");
        return *value;
    }

    int64_t integer(const toml::table& t, const char* key, int64_t fallback,
                    const std::string& where) const {
        const toml::node* node = t.get(key);
        if (!node)
            return fallback;
        auto value = node->value<int64_t>();
        if (!value)
            fail(where, std::string("\"") + key + "\" must be an integer");
        return *value;
    }

    bool boolean(const toml::table& t, const char* key, const std::string& where) const {
        const toml::node* node = t.get(key);
        if (!node)
            return false;
        auto value = node->value<bool>();
        if (!value)
            fail(where, std::string("\"") + key + "\" must be true or false");
        return *value;
    }

    std::vector<std::string> texts(const toml::table& t, const char* key,
                                   const std::string& where) const {
        std::vector<std::string> out;
        const toml::node* node = t.get(key);
        if (!node)
            return out;
        const toml::array* array = node->as_array();
        if (!array)
            fail(where, std::string("\"") + key + "\" must be an array of strings");
        for (const toml::node& item : *array) {
            auto value = item.value<std::string>();
            if (!value)
                fail(where, std::string("\"") + key + "\" must be an array of strings");
            out.push_back(*value);
        }
        return out;
    }

    // An array of tables such as [{name = "Open", code = "app_open"}].
    std::vector<NamedCode> named_codes(const toml::table& t, const char* key, bool with_code,
                                       const std::string& where) const {
        std::vector<NamedCode> out;
        const toml::node* node = t.get(key);
        if (!node)
            return out;
        const toml::array* array = node->as_array();
        if (!array)
            fail(where, std::string("\"") + key + "\" must be an array of tables");
        for (const toml::node& item : *array) {
            const toml::table* entry = item.as_table();
            if (!entry)
                fail(where, std::string("\"") + key + "\" must be an array of tables");
            std::string at = where + "." + key;
            NamedCode code;
            code.name = text(*entry, "name", at, true);
            if (with_code)
                code.symbol = text(*entry, "code", at);
            code.key = uint32_t(integer(*entry, "key", 0, at));
            out.push_back(std::move(code));
        }
        return out;
    }

    const toml::array* tables(const toml::table& root, const char* key) const {
        const toml::node* node = root.get(key);
        if (!node)
            return nullptr;
        const toml::array* array = node->as_array();
        if (!array || !array->is_array_of_tables())
            fail(key, "must be written as [[" + std::string(key) + "]] tables");
        return array;
    }
};

ClassSpec read_class(const Reader& r, const toml::table& t, size_t index) {
    std::string where = "class " + std::to_string(index);
    ClassSpec c;
    c.name = r.text(t, "name", where);
    if (!c.name.empty())
        where = "class " + c.name;
    c.builtin = r.boolean(t, "builtin", where);
    if (c.builtin) {
        if (c.name.empty())
            r.fail(where, "a built-in class needs a name");
        return c;
    }
    c.super = r.text(t, "super", where);
    c.size = uint32_t(r.integer(t, "size", 16, where));
    c.constructor = r.text(t, "constructor", where);
    c.destructor = r.text(t, "destructor", where);
    c.is_interface = r.boolean(t, "interface", where);
    c.interfaces = r.texts(t, "implements", where);
    c.methods = r.named_codes(t, "methods", !c.is_interface, where);
    c.events = r.named_codes(t, "events", true, where);
    c.menu_handlers = r.named_codes(t, "menu_handlers", true, where);
    c.vtable = r.texts(t, "vtable", where);
    return c;
}

SettingsSpec read_settings(const Reader& r, const toml::table& t) {
    SettingsSpec s;
    s.layout_flag = uint8_t(r.integer(t, "layout_flag", 1, "settings"));
    s.script_code = uint32_t(r.integer(t, "script_code", 1, "settings"));
    s.messages = r.texts(t, "messages", "settings");
    s.multi_document = r.boolean(t, "multi_document", "settings");
    s.title = r.text(t, "title", "settings");
    if (const toml::array* types = r.tables(t, "file_type")) {
        for (const toml::node& node : *types) {
            const toml::table& ft = *node.as_table();
            s.file_types.push_back(
                {r.text(ft, "name", "file_type"), r.text(ft, "creator", "file_type"),
                 r.text(ft, "type", "file_type"), r.text(ft, "extensions", "file_type")});
        }
    }
    return s;
}

// A picture or sound item's source file, relative to the manifest's folder.
void read_asset_item(const Reader& r, const toml::table& t, const std::string& where,
                     ItemSpec& item) {
    std::filesystem::path source = r.text(t, "source", where, true);
    if (source.is_relative())
        source = std::filesystem::path(r.path).parent_path() / source;
    item.source = source.lexically_normal().string();
    item.name = r.text(t, "name", where);
    if (item.name.empty())
        item.name = source.stem().string();
    if (item.kind == "picture") {
        const toml::node* transparent = t.get("transparent");
        if (transparent && !transparent->is_boolean())
            r.fail(where, "transparent must be true or false");
        item.transparent = transparent && transparent->value<bool>().value_or(false);
    }
}

ItemSpec read_item(const Reader& r, const toml::table& t, size_t number) {
    std::string where = "item " + std::to_string(number);
    ItemSpec item;
    item.kind = r.text(t, "kind", where, true);
    if (item.kind == "module") {
        item.class_name = r.text(t, "class", where, true);
        item.variable = r.text(t, "variable", where, true);
    } else if (item.kind == "raw") {
        item.raw_kind = uint32_t(r.integer(t, "raw_kind", 0, where));
        const toml::node* words = t.get("words");
        if (words && words->as_array()) {
            for (const toml::node& w : *words->as_array())
                item.raw_words.push_back(uint32_t(w.value<int64_t>().value_or(0)));
        }
    } else if (item.kind == "picture" || item.kind == "sound") {
        read_asset_item(r, t, where, item);
    } else if (item.kind != "settings" && item.kind != "empty" && item.kind != "menubar") {
        r.fail(where, "unknown kind \"" + item.kind + "\"");
    }
    return item;
}

PluginSpec read_plugin(const Reader& r, const toml::table& t, const std::string& manifest_path) {
    PluginSpec plugin;
    plugin.name = r.text(t, "name", "plugin", true);
    if (plugin.name.empty() || plugin.name.size() > 255 ||
        plugin.name.find('/') != std::string::npos)
        r.fail("plugin " + plugin.name, "the name must be a file name of at most 255 bytes");
    plugin.library = r.text(t, "library", "plugin " + plugin.name); // or --plugin-library
    if (!plugin.library.empty() && plugin.library[0] != '/') {
        size_t slash = manifest_path.rfind('/');
        if (slash != std::string::npos)
            plugin.library = manifest_path.substr(0, slash + 1) + plugin.library;
    }
    return plugin;
}

// A value as the runtime reads it: strings as they are, integers in
// decimal, Booleans as "True" / "False".
std::string value_text(const Reader& r, const toml::node& node, const std::string& where) {
    if (auto text = node.value_exact<std::string>())
        return *text;
    if (auto number = node.value_exact<int64_t>())
        return std::to_string(*number);
    if (auto flag = node.value_exact<bool>())
        return *flag ? "True" : "False";
    r.fail(where, "a property value must be a string, an integer or a Boolean");
}

// properties = [["Title", "Main"], ["Left", 10], ...], in record order.
std::vector<std::pair<std::string, std::string>>
read_properties(const Reader& r, const toml::table& t, const std::string& where) {
    std::vector<std::pair<std::string, std::string>> out;
    const toml::node* node = t.get("properties");
    if (!node)
        return out;
    const toml::array* list = node->as_array();
    if (!list)
        r.fail(where, "\"properties\" must be an array of [name, value] pairs");
    for (const toml::node& item : *list) {
        const toml::array* pair = item.as_array();
        if (!pair || pair->size() != 2 || !(*pair)[0].is_string())
            r.fail(where, "\"properties\" must be an array of [name, value] pairs");
        out.emplace_back(*(*pair)[0].value<std::string>(), value_text(r, (*pair)[1], where));
    }
    return out;
}

WindowSpec read_window(const Reader& r, const toml::table& t, size_t index) {
    std::string where = "window " + std::to_string(index);
    WindowSpec w;
    w.name = r.text(t, "name", where, true);
    where = "window " + w.name;
    w.class_name = r.text(t, "class", where, true);
    w.properties = read_properties(r, t, where);
    if (const toml::array* controls = r.tables(t, "control")) {
        for (const toml::node& node : *controls) {
            const toml::table& ct = *node.as_table();
            std::string at = where + ", control " + std::to_string(w.controls.size());
            DescribedControl c;
            c.class_name = r.text(ct, "class", at, true);
            c.properties = read_properties(r, ct, at);
            w.controls.push_back(std::move(c));
        }
    }
    return w;
}

// A [[menu]] table or one of its items; `items` nest for submenus.
MenuSpec read_menu(const Reader& r, const toml::table& t, const std::string& where, int depth) {
    MenuSpec menu;
    menu.text = r.text(t, "text", where, true);
    menu.name = r.text(t, "name", where);
    menu.command_key = r.text(t, "key", where);
    menu.help = r.text(t, "help", where);
    menu.disabled_help = r.text(t, "disabled_help", where);
    if (t.get("class"))
        menu.class_name = r.text(t, "class", where);
    if (t.get("index"))
        menu.index = int32_t(r.integer(t, "index", 0, where));
    bool hidden = r.boolean(t, "hidden", where);
    bool placeholder = r.boolean(t, "placeholder", where);
    if (hidden && placeholder)
        r.fail(where, "an item is either hidden or a placeholder");
    menu.kind = hidden ? 1 : placeholder ? 2 : 0;
    if (const toml::array* items = r.tables(t, "item")) {
        if (depth >= rt::ui::kMaxMenuDepth)
            r.fail(where, "submenus nest too deep");
        for (const toml::node& node : *items)
            menu.items.push_back(read_menu(r, *node.as_table(),
                                           where + ", item " + std::to_string(menu.items.size()),
                                           depth + 1));
    }
    return menu;
}

void check_menu_classes(const Reader& r, const Manifest& m, const MenuSpec& menu,
                        const std::string& where) {
    if (m.class_index(menu.class_name) < 0)
        r.fail(where, "class \"" + menu.class_name +
                          "\" is not in the class table (a built-in class is listed with "
                          "builtin = true)");
    for (size_t i = 0; i < menu.items.size(); ++i)
        check_menu_classes(r, m, menu.items[i], where + ", item " + std::to_string(i));
}

void check_menu_bar(const Reader& r, const Manifest& m) {
    size_t bars = size_t(std::count_if(m.items.begin(), m.items.end(),
                                       [](const ItemSpec& i) { return i.kind == "menubar"; }));
    if (bars > 1)
        r.fail("item", "there is one menu bar; several items have kind \"menubar\"");
    if (bars == 1 && m.menus.empty())
        r.fail("menu", "the menubar item needs [[menu]] tables");
    if (bars == 0 && !m.menus.empty())
        r.fail("menu", "[[menu]] tables need an [[item]] of kind \"menubar\"");
    for (size_t i = 0; i < m.menus.size(); ++i)
        check_menu_classes(r, m, m.menus[i], "menu " + m.menus[i].text);
}

void check_classes(const Reader& r, const Manifest& m) {
    for (const ClassSpec& c : m.classes) {
        if (!c.super.empty() && m.class_index(c.super) < 0)
            r.fail("class " + c.name, "unknown superclass \"" + c.super + "\"");
        for (const std::string& i : c.interfaces) {
            if (m.class_index(i) < 0)
                r.fail("class " + c.name, "unknown interface \"" + i + "\"");
        }
    }
    for (const ItemSpec& item : m.items) {
        if (item.kind == "module" && m.class_index(item.class_name) < 0)
            r.fail("module item", "unknown class \"" + item.class_name + "\"");
    }
    for (const WindowSpec& w : m.windows) {
        if (m.class_index(w.class_name) < 0)
            r.fail("window " + w.name, "class \"" + w.class_name + "\" is not in the class table");
        for (size_t i = 0; i < w.controls.size(); ++i) {
            if (m.class_index(w.controls[i].class_name) < 0)
                r.fail("window " + w.name + ", control " + std::to_string(i),
                       "class \"" + w.controls[i].class_name + "\" is not in the class table");
        }
        for (const WindowSpec& other : m.windows) {
            if (&other != &w && other.name == w.name)
                r.fail("window " + w.name, "two windows have this name");
        }
    }
}

} // namespace

int Manifest::class_index(const std::string& name) const {
    for (size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].name == name)
            return int(i);
    }
    return -1;
}

Manifest read_manifest(const std::string& path) {
    Reader r{path};
    toml::table root;
    try {
        root = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        std::ostringstream where;
        where << e.source().begin;
        throw BuildError(path + ": " + where.str() + ": " + std::string(e.description()));
    }
    Manifest m;
    const toml::table* project = root["project"].as_table();
    if (!project)
        r.fail("project", "missing [project] table");
    m.entry = r.text(*project, "entry", "project", true);
    if (const toml::table* settings = root["settings"].as_table())
        m.settings = read_settings(r, *settings);
    if (const toml::array* classes = r.tables(root, "class")) {
        for (const toml::node& node : *classes)
            m.classes.push_back(read_class(r, *node.as_table(), m.classes.size()));
    }
    if (const toml::array* items = r.tables(root, "item")) {
        for (const toml::node& node : *items)
            m.items.push_back(read_item(r, *node.as_table(), m.items.size() + 1));
    }
    if (const toml::array* plugins = r.tables(root, "plugin")) {
        for (const toml::node& node : *plugins)
            m.plugins.push_back(read_plugin(r, *node.as_table(), path));
    }
    if (const toml::array* windows = r.tables(root, "window")) {
        for (const toml::node& node : *windows)
            m.windows.push_back(read_window(r, *node.as_table(), m.windows.size()));
    }
    if (const toml::array* menus = r.tables(root, "menu")) {
        for (const toml::node& node : *menus)
            m.menus.push_back(
                read_menu(r, *node.as_table(), "menu " + std::to_string(m.menus.size()), 1));
    }
    if (const toml::table* imports = root["imports"].as_table()) {
        for (const auto& [symbol, name] : *imports) {
            auto value = name.value<std::string>();
            if (!value)
                r.fail("imports", std::string(symbol.str()) + " must map to a string");
            m.imports.emplace_back(std::string(symbol.str()), *value);
        }
    }
    check_classes(r, m);
    check_menu_bar(r, m);
    return m;
}

namespace {

std::string identifier(const std::string& name) {
    std::string out;
    for (char c : name)
        out += (isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out;
}

} // namespace

std::string manifest_header(const Manifest& m) {
    std::string out = "// Generated by imagebuild from the project manifest. Do not edit.\n"
                      "#pragma once\n\nnamespace image {\n\n";
    for (size_t i = 0; i < m.classes.size(); ++i) {
        if (!m.classes[i].name.empty())
            out += "constexpr int kClass" + identifier(m.classes[i].name) + " = " +
                   std::to_string(i) + ";\n";
    }
    out += "\n";
    for (size_t i = 0; i < m.items.size(); ++i) {
        const ItemSpec& item = m.items[i];
        std::string name = item.kind == "module"     ? "Module" + identifier(item.class_name)
                           : item.kind == "settings" ? std::string("Settings")
                           : item.kind == "picture"  ? "Picture" + identifier(item.name)
                           : item.kind == "sound"    ? "Sound" + identifier(item.name)
                           : item.kind == "menubar"  ? std::string("MenuBar")
                                                     : "";
        if (!name.empty())
            out += "constexpr int kItem" + name + " = " + std::to_string(i + 1) + ";\n";
    }
    out += "\n} // namespace image\n";
    return out;
}

} // namespace imagebuild
