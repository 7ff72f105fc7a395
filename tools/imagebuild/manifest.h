// The project manifest: what the original tool's project held (classes,
// project items, project settings, the entry function), read from TOML.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imagebuild {

struct NamedCode {
    std::string name;   // method, event or menu item name
    std::string symbol; // code symbol; empty for "none"
    uint32_t key = 0;   // events only
};

struct ClassSpec {
    std::string name;
    bool builtin = false;
    std::string super; // empty: no superclass
    uint32_t size = 16;
    std::string constructor;
    std::string destructor;
    bool is_interface = false;
    std::vector<std::string> interfaces;
    std::vector<NamedCode> methods;
    std::vector<NamedCode> events;
    std::vector<NamedCode> menu_handlers;
    std::vector<std::string> vtable; // code symbols; empty string = 0
};

struct FileTypeSpec {
    std::string name, creator, type, extensions;
};

struct SettingsSpec {
    uint8_t layout_flag = 1;
    uint32_t script_code = 1;
    std::vector<FileTypeSpec> file_types;
    std::vector<std::string> messages;
    bool multi_document = false;
    std::string title;
};

struct ItemSpec {
    std::string kind;       // "settings", "module", "picture", "sound", "menubar", "empty", "raw"
    std::string class_name; // module: its class
    std::string variable;   // module: data symbol of the instance variable
    uint32_t raw_kind = 0;  // raw: the kind word, for fixtures
    std::vector<uint32_t> raw_words;
    std::string source;       // picture (PNG) and sound (WAV): the file, absolute
    std::string name;         // picture and sound: for the header (default: file stem)
    bool transparent = false; // picture: initial Transparent
};

// A plug-in library embedded in the image: installed under `name`, read
// from `library` (absolute, or relative to the manifest's folder; the link
// command's --plugin-library may give it instead).
struct PluginSpec {
    std::string name;
    std::string library;
};

// A window description: the window's class and properties, then each
// control with its class and properties, in order. Values are texts (TOML
// integers and Booleans are written as the text the runtime reads back).
struct DescribedControl {
    std::string class_name;
    std::vector<std::pair<std::string, std::string>> properties;
};

struct WindowSpec {
    std::string name; // the record's symbol is image_window_<name>
    std::string class_name;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<DescribedControl> controls;
};

// A menu of the menu bar, or one of its items: what the item record holds.
// A menu's `items` are its pull-down; an item's, its submenu.
struct MenuSpec {
    int32_t kind = 0; // 0 shown, 1 a menu the platform does not show, 2 placeholder
    std::string text, name, command_key, help, disabled_help;
    std::string class_name = "MenuItem";
    int32_t index = INT32_MIN; // no index
    std::vector<MenuSpec> items;
};

// The data symbol image code declares to reach a window's record.
constexpr const char kWindowSymbolPrefix[] = "image_window_";

struct Manifest {
    std::string entry; // entry function symbol
    SettingsSpec settings;
    std::vector<ClassSpec> classes;
    std::vector<ItemSpec> items;
    std::vector<PluginSpec> plugins; // in image order
    std::vector<WindowSpec> windows;
    std::vector<MenuSpec> menus; // the menu bar, written as the "menubar" item
    // Undefined symbols bound to import names other than their own (for
    // "!X" library routines and names that are deliberately not entries).
    std::vector<std::pair<std::string, std::string>> imports;

    int class_index(const std::string& name) const;
};

// Reads and checks a manifest; throws BuildError naming the file and field.
Manifest read_manifest(const std::string& path);

// A C++ header of class indices and item numbers for the game's code.
std::string manifest_header(const Manifest& manifest);

} // namespace imagebuild
