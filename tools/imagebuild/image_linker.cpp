/*
 * Links one relocatable object and a manifest into the image's code and data blocks. Linker::link
 * fixes the order of the steps. Sections are placed, symbols indexed, and the entry and
 * project-record words written at data offsets 0 and 4. All manifest-generated records (the
 * plug-in list, classes, items, windows and the project record) are appended next, and only then
 * are relocations applied, because resolve needs the offsets of the project record, the plug-in
 * list and the windows. Relocations become stored values plus data fix-ups, data references or
 * import call chains, which are encoded at the end; the function list for the link map is gathered
 * last.
 */
#include "tools/imagebuild/image_linker.h"

#include "runtime/image/image_format.h"
#include "runtime/image/packed_stream.h"
#include "runtime/plugins/plugins.h"
#include "runtime/ui/description.h"
#include "tools/imagebuild/asset_items.h"
#include "tools/imagebuild/build_error.h"
#include "tools/imagebuild/data_writer.h"
#include "tools/imagebuild/image_writer.h"
#include "tools/imagebuild/menu_bar_item.h"

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <map>

namespace imagebuild {
namespace {

enum class Block { none, code, data };

// A block and an offset within it; Block::none marks sections that are not part of the image.
struct Place {
    Block block = Block::none;
    uint32_t offset = 0;
};

bool starts_with(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool is_code_section(const ElfSection& s) {
    return starts_with(s.name, ".text");
}

bool is_data_section(const ElfSection& s) {
    return starts_with(s.name, ".data") || starts_with(s.name, ".rodata") ||
           starts_with(s.name, ".bss");
}

bool is_constructor_section(const ElfSection& s) {
    return starts_with(s.name, ".init_array") || starts_with(s.name, ".ctors") ||
           starts_with(s.name, ".fini_array") || starts_with(s.name, ".dtors") ||
           s.name == ".init" || s.name == ".fini";
}

// Holds the state for linking one object: its fields fill in as link() runs its steps, and each
// later step reads what earlier ones recorded.
class Linker {
  public:
    Linker(const ElfObject& object, const Manifest& manifest, const EntryNamePredicate& is_entry)
        : m_obj(object), m_manifest(manifest), m_is_entry(is_entry) {}

    ImageBlocks link() {
        place_sections();
        index_symbols();
        DataWriter writer(m_blocks.data, m_data_fixups);
        write_header_words();
        write_generated(writer);
        for (size_t i = 0; i < m_obj.sections.size(); ++i)
            relocate_section(i);
        m_blocks.data_fixups = encode_data_fixups(m_data_fixups);
        std::vector<ImportChain> imports;
        for (const auto& name : m_import_order)
            imports.push_back({name, m_import_sites[name]});
        m_blocks.code_fixups = encode_code_fixups(m_blocks.code, imports, m_data_references);
        list_functions();
        return std::move(m_blocks);
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw BuildError(m_obj.path + ": " + what);
    }

    void place_sections() {
        m_places.resize(m_obj.sections.size());
        // The first two data words are reserved before any section lands, so every data section
        // starts at offset 8 or later.
        m_blocks.data.resize(8); // entry function and project record words
        for (size_t i = 0; i < m_obj.sections.size(); ++i) {
            const ElfSection& s = m_obj.sections[i];
            // Non-allocated sections (symbol tables, strings, debug information) keep Block::none,
            // and relocate_section later skips them.
            if (!(s.flags & SHF_ALLOC))
                continue;
            if (s.flags & SHF_TLS)
                fail("section " + s.name + ": thread-local data cannot be expressed in an image");
            if (is_constructor_section(s)) {
                // Empty constructor or destructor sections are tolerated and left unplaced.
                if (s.size)
                    fail("section " + s.name +
                         ": static constructors or destructors are not "
                         "allowed in image code");
                continue;
            }
            if (s.name == ".eh_frame")
                fail("section .eh_frame: compile image code with -fno-asynchronous-unwind-tables");
            std::vector<uint8_t>* block = nullptr;
            if (is_code_section(s)) {
                block = &m_blocks.code;
                m_places[i].block = Block::code;
            } else if (is_data_section(s)) {
                block = &m_blocks.data;
                m_places[i].block = Block::data;
            } else {
                fail("section " + s.name + " has no place in an image");
            }
            // Pads with zeros to the section's alignment, which the reader keeps at 1 or more;
            // with data at size 8, a .rodata aligned to 16 starts at 16.
            while (block->size() % s.align)
                block->push_back(0);
            m_places[i].offset = uint32_t(block->size());
            // .bss and other NOBITS sections become zero bytes in the data block, so the image
            // carries them in full.
            if (s.type == SHT_NOBITS)
                block->resize(block->size() + s.size, 0);
            else
                block->insert(block->end(), s.bytes.begin(), s.bytes.end());
        }
    }

    void index_symbols() {
        for (size_t i = 0; i < m_obj.symbols.size(); ++i) {
            const ElfSymbol& sym = m_obj.symbols[i];
            if (sym.section == SHN_COMMON)
                fail("symbol " + sym.name + ": common symbol (link with ld -r -d)");
            if (sym.name.empty() || sym.section == SHN_UNDEF)
                continue;
            // Global and weak symbols overwrite any earlier entry, while a local one is kept only
            // if its name is still free. A global therefore wins over a same-named local in either
            // order, and of two globals the later one wins. Unnamed symbols are left out, since
            // relocations reach them by index.
            if (sym.bind == STB_GLOBAL || sym.bind == STB_WEAK || !m_defined.count(sym.name))
                m_defined[sym.name] = i;
        }
    }

    void list_functions() {
        for (const ElfSymbol& sym : m_obj.symbols) {
            // Only function symbols in sections placed in the code block are listed, each at its
            // section's place plus its value.
            if (sym.type != STT_FUNC || sym.section == SHN_UNDEF ||
                sym.section >= m_places.size() || m_places[sym.section].block != Block::code)
                continue;
            m_blocks.functions.push_back(
                {sym.name, m_places[sym.section].offset + sym.value, sym.size});
        }
        std::sort(m_blocks.functions.begin(), m_blocks.functions.end(),
                  [](const CodeFunction& a, const CodeFunction& b) { return a.offset < b.offset; });
    }

    // Block and offset of a defined symbol, or fails naming it.
    Place symbol_place(const ElfSymbol& sym, const std::string& use) const {
        // SHN_ABS, any index past the section list and any section that was not placed are
        // refused.
        if (sym.section == SHN_ABS || sym.section >= m_places.size() ||
            m_places[sym.section].block == Block::none)
            fail("symbol " + sym.name + " (" + use + ") is not in a code or data section");
        return {m_places[sym.section].block, m_places[sym.section].offset + sym.value};
    }

    Place named_place(const std::string& name, const std::string& use) const {
        auto found = m_defined.find(name);
        if (found == m_defined.end())
            fail("symbol " + name + " (" + use + ") is not defined");
        return symbol_place(m_obj.symbols[found->second], use);
    }

    uint32_t code_symbol(const std::string& name, const std::string& use) const {
        Place p = named_place(name, use);
        if (p.block != Block::code)
            fail("symbol " + name + " (" + use + ") is not code");
        return p.offset;
    }

    void write_header_words() {
        // The entry word holds a code offset and gets a code fix-up. Word 4 gets a data fix-up
        // now, and write_generated stores its value once the project record's offset is known.
        uint32_t entry = code_symbol(m_manifest.entry, "entry function");
        std::memcpy(m_blocks.data.data(), &entry, 4);
        m_data_fixups.push_back({0, true});
        m_data_fixups.push_back({4, false}); // set once the project record exists
    }

    // The embedded plug-in list, records in manifest order, each: next
    // record, payload size, then the payload: a reserved zero word, the name
    // length, the name and the library's bytes.
    void write_plugin_list(DataWriter& w) {
        // The head word of the list stays 0 when the manifest has no plug-ins; otherwise it
        // becomes a reference to the first record.
        w.align(4);
        m_plugin_list_word = w.offset();
        w.word(0);
        uint32_t link = m_plugin_list_word;
        for (const PluginSpec& plugin : m_manifest.plugins) {
            if (plugin.library.empty())
                fail("plug-in " + plugin.name + ": no library file given");
            std::vector<uint8_t> library = read_file(plugin.library);
            if (!rt::plugins::is_i386_shared_object(library.data(), uint32_t(library.size())))
                fail("plug-in " + plugin.name + ": " + plugin.library +
                     " is not an ELF shared object for i386");
            w.align(4);
            uint32_t record = w.offset();
            // Points the previous link word (first the head, then each record's next word) at this
            // record; the last record's next word stays 0.
            set_reference(link, record);
            link = record;
            w.word(0);
            // The payload size counts the reserved word, the length byte, the name and the
            // library: a name "ab" with a 100-byte library gives 4 + 1 + 2 + 100 = 107.
            w.word(uint32_t(4 + 1 + plugin.name.size() + library.size()));
            w.word(0);
            w.bytes({uint8_t(plugin.name.size())});
            w.bytes(std::vector<uint8_t>(plugin.name.begin(), plugin.name.end()));
            w.bytes(library);
        }
    }

    // Makes the word at `at` a data reference to `target`.
    void set_reference(uint32_t at, uint32_t target) {
        std::memcpy(m_blocks.data.data() + at, &target, 4);
        m_data_fixups.push_back({at, false});
    }

    void write_generated(DataWriter& w) {
        write_plugin_list(w);
        w.align(4);
        // Class and item records are all written before the project record, which only references
        // them.
        std::vector<uint32_t> classes;
        for (const ClassSpec& c : m_manifest.classes)
            classes.push_back(write_class(w, c));
        std::vector<uint32_t> items;
        for (const ItemSpec& item : m_manifest.items)
            items.push_back(write_item(w, item));
        for (const WindowSpec& window : m_manifest.windows)
            m_windows[window.name] = write_window(w, window);
        w.align(4);
        m_project_record = w.offset();
        // The project record holds the class count, one data reference per class, the item count,
        // then per item a data reference or 0 for an "empty" item, so item positions keep matching
        // the manifest.
        w.word(uint32_t(classes.size()));
        for (uint32_t c : classes)
            w.data_reference(c);
        w.word(uint32_t(items.size()));
        for (uint32_t item : items) {
            if (item)
                w.data_reference(item);
            else
                w.word(0);
        }
        // Fills header word 4, whose data fix-up write_header_words already recorded.
        std::memcpy(m_blocks.data.data() + 4, &m_project_record, 4);
    }

    void optional_code(DataWriter& w, const std::string& symbol, const std::string& use) {
        // An absent symbol becomes a plain zero word with no fix-up, so the loader leaves it 0.
        if (symbol.empty())
            w.word(0);
        else
            w.code_reference(code_symbol(symbol, use));
    }

    uint32_t write_class(DataWriter& w, const ClassSpec& c) {
        // String constants are appended to the same data block, so all of them are written before
        // the record starts; writing one mid-record would split the record's layout. A repeated
        // text reuses its earlier record.
        uint32_t name = c.name.empty() ? 0 : w.string_constant(c.name);
        std::vector<uint32_t> method_names, event_names, menu_names;
        for (const auto& m : c.methods)
            method_names.push_back(w.string_constant(m.name));
        for (const auto& e : c.events)
            event_names.push_back(w.string_constant(e.name));
        for (const auto& m : c.menu_handlers)
            menu_names.push_back(w.string_constant(m.name));
        w.align(4);
        uint32_t record = w.offset();
        std::string where = "class " + c.name;
        // A builtin class record is only a tag word and a reference to its name.
        if (c.builtin) {
            w.word(image_format::kBuiltinClassRecord);
            w.data_reference(name);
            return record;
        }
        w.word(0);
        w.word(c.size);
        name ? w.data_reference(name) : w.word(0);
        // The superclass is written as a manifest class index, or all ones when there is none.
        w.word(uint32_t(c.super.empty() ? -1 : m_manifest.class_index(c.super)));
        bool has_constructor = !c.constructor.empty() || !c.destructor.empty();
        // The constructor and destructor code words follow only when this flag is 1.
        w.word(has_constructor);
        if (has_constructor) {
            optional_code(w, c.constructor, where + " constructor");
            optional_code(w, c.destructor, where + " destructor");
        }
        w.word(c.is_interface ? 1 : 0);
        w.word(uint32_t(c.interfaces.size()));
        for (const auto& i : c.interfaces)
            w.word(uint32_t(m_manifest.class_index(i)));
        w.word(uint32_t(c.methods.size()));
        for (size_t i = 0; i < c.methods.size(); ++i) {
            w.data_reference(method_names[i]);
            // Interface methods carry only a name; class methods add one code word each.
            if (!c.is_interface)
                optional_code(w, c.methods[i].symbol, where + " method " + c.methods[i].name);
        }
        w.word(uint32_t(c.events.size()));
        for (size_t i = 0; i < c.events.size(); ++i) {
            w.data_reference(event_names[i]);
            optional_code(w, c.events[i].symbol, where + " event " + c.events[i].name);
            // Each event entry is three words: name reference, handler code and key.
            w.word(c.events[i].key);
        }
        w.word(uint32_t(c.menu_handlers.size()));
        for (size_t i = 0; i < c.menu_handlers.size(); ++i) {
            w.data_reference(menu_names[i]);
            optional_code(w, c.menu_handlers[i].symbol,
                          where + " menu handler " + c.menu_handlers[i].name);
        }
        // An empty virtual table is written as one zero slot, so the count is never 0.
        std::vector<std::string> vtable =
            c.vtable.empty() ? std::vector<std::string>{""} : c.vtable;
        w.word(uint32_t(vtable.size()));
        for (const auto& v : vtable)
            optional_code(w, v, where + " virtual table");
        return record;
    }

    std::vector<uint8_t> settings_stream() const {
        const SettingsSpec& s = m_manifest.settings;
        rt::PackedWriter out;
        // The reader expects this order: layout flag, a zero word, the script code, the counted
        // file-type list (four texts each), the counted message list, the multi-document flag and
        // the title.
        out.byte(s.layout_flag);
        out.big_endian_word(0);
        out.big_endian_word(s.script_code);
        out.integer(int32_t(s.file_types.size()));
        for (const auto& t : s.file_types) {
            out.text(t.name);
            out.text(t.creator);
            out.text(t.type);
            out.text(t.extensions);
        }
        out.integer(int32_t(s.messages.size()));
        for (const auto& m : s.messages)
            out.text(m);
        out.byte(s.multi_document ? 1 : 0);
        out.text(s.title);
        return out.bytes();
    }

    uint32_t write_item(DataWriter& w, const ItemSpec& item) {
        using namespace image_format;
        // Writes nothing; write_generated stores 0 in this item's slot.
        if (item.kind == "empty")
            return 0;
        w.align(4);
        uint32_t record = w.offset();
        if (item.kind == "settings") {
            std::vector<uint8_t> stream = settings_stream();
            // A settings item is its kind, a zero word, the stream length and the stream.
            w.word(kItemSettings);
            w.word(0);
            w.word(uint32_t(stream.size()));
            w.bytes(stream);
        } else if (item.kind == "module") {
            Place variable = named_place(item.variable, "module instance variable");
            if (variable.block != Block::data)
                fail("symbol " + item.variable + " (module instance variable) is not data");
            w.word(kItemModuleInstance);
            w.word(uint32_t(m_manifest.class_index(item.class_name)));
            // A module item is its kind, a class index, then a data reference to the instance
            // variable, which must lie in the data block.
            w.data_reference(variable.offset);
        } else if (item.kind == "picture") {
            // Picture and sound items come back complete from their kind word on.
            w.bytes(picture_item_from_png(item.source, item.transparent));
        } else if (item.kind == "sound") {
            w.bytes(sound_item_from_wav(item.source));
        } else if (item.kind == "menubar") {
            std::vector<uint8_t> stream = menu_bar_stream(m_manifest);
            w.word(kItemMenuBar);
            w.word(uint32_t(stream.size()));
            w.bytes(stream);
        } else {
            // Any other kind is written from the manifest's raw kind and words as given.
            w.word(item.raw_kind);
            for (uint32_t word : item.raw_words)
                w.word(word);
        }
        return record;
    }

    // A window's record: its byte length, then the stream. The stream is
    // read back with the runtime's own reader before it is kept, so a record
    // the runtime could not read never reaches an image.
    uint32_t write_window(DataWriter& w, const WindowSpec& window) {
        rt::ui::WindowDescription d;
        // Window and control classes are written as their indices in the manifest's class list.
        d.class_number = m_manifest.class_index(window.class_name);
        for (const auto& [name, value] : window.properties)
            d.properties.push_back({name, value});
        for (const DescribedControl& c : window.controls) {
            rt::ui::ControlDescription control;
            control.class_number = m_manifest.class_index(c.class_name);
            for (const auto& [name, value] : c.properties)
                control.properties.push_back({name, value});
            d.controls.push_back(std::move(control));
        }
        std::vector<uint8_t> stream = rt::ui::write_window_description(d);
        check_window_record(window.name, d, stream);
        w.align(4);
        uint32_t record = w.offset();
        w.word(uint32_t(stream.size()));
        w.bytes(stream);
        return record;
    }

    void check_window_record(const std::string& name, const rt::ui::WindowDescription& d,
                             const std::vector<uint8_t>& stream) const {
        rt::ui::WindowDescription back;
        std::string error;
        // Only the class numbers and the property and control counts are compared, not property
        // names or values.
        bool same = rt::ui::read_window_description(stream.data(), stream.size(), back, error) &&
                    back.class_number == d.class_number &&
                    back.properties.size() == d.properties.size() &&
                    back.controls.size() == d.controls.size();
        for (size_t i = 0; same && i < d.controls.size(); ++i)
            same = back.controls[i].class_number == d.controls[i].class_number &&
                   back.controls[i].properties.size() == d.controls[i].properties.size();
        if (!same)
            fail("window " + name + ": its record does not read back (" + error + ")");
    }

    // Where a relocation's symbol lands: a place, or an import name.
    struct Target {
        Place place;
        std::string import;
    };

    Target resolve(const ElfSymbol& sym) {
        // Defined symbols resolve to their placed section; only undefined ones go on to the
        // special names below, in this order.
        if (sym.section != SHN_UNDEF)
            return {symbol_place(sym, "relocation target"), {}};
        if (sym.name == kProjectRecordSymbol)
            return {{Block::data, m_project_record}, {}};
        if (sym.name == kPluginListSymbol)
            return {{Block::data, m_plugin_list_word}, {}};
        if (sym.name.rfind(kWindowSymbolPrefix, 0) == 0) {
            // The part after the prefix must be a window name from the manifest.
            auto found = m_windows.find(sym.name.substr(sizeof kWindowSymbolPrefix - 1));
            if (found == m_windows.end())
                fail("undefined symbol " + sym.name + " names no window of the manifest");
            return {{Block::data, found->second}, {}};
        }
        // A manifest import maps the object's symbol to the import name used in the image.
        for (const auto& [symbol, name] : m_manifest.imports) {
            if (symbol == sym.name)
                return {{}, name};
        }
        // Otherwise the symbol itself must be a runtime entry, imported under its own name.
        if (!m_is_entry(sym.name))
            fail("undefined symbol " + sym.name + " is not a runtime entry");
        return {{}, sym.name};
    }

    void relocate_section(size_t index) {
        const ElfSection& section = m_obj.sections[index];
        Place base = m_places[index];
        const auto& relocations = m_obj.relocations[index];
        if (base.block == Block::none)
            return; // not loaded (debug information and notes)
        std::vector<uint8_t>& block = base.block == Block::code ? m_blocks.code : m_blocks.data;
        for (const ElfRelocation& r : relocations) {
            const ElfSymbol& sym = m_obj.symbols[r.symbol];
            uint32_t at = base.offset + r.offset;
            int32_t addend;
            // i386 REL entries keep the addend in the patched word, so it is read before the word
            // is overwritten.
            std::memcpy(&addend, block.data() + at, 4);
            Target target = resolve(sym);
            std::string what = "section " + section.name + ", symbol " +
                               (sym.name.empty() ? std::string("(section)") : sym.name);
            if (base.block == Block::code)
                relocate_code(at, addend, r.type, target, what);
            else
                relocate_data(at, addend, r.type, target, what);
        }
    }

    void store(std::vector<uint8_t>& block, uint32_t at, uint32_t value) {
        std::memcpy(block.data() + at, &value, 4);
    }

    void relocate_code(uint32_t at, int32_t addend, uint32_t type, const Target& target,
                       const std::string& what) {
        bool pc_relative = type == R_386_PC32 || type == R_386_PLT32;
        if (pc_relative && !target.import.empty()) {
            // An import site must be a call operand: the byte before it must be 0xE8, the i386
            // near-call opcode, and the addend must be -4 because the displacement counts from the
            // end of the 4-byte operand.
            if (addend != -4 || at == 0 || m_blocks.code[at - 1] != 0xE8)
                fail(what + ": a runtime entry may only be reached by a direct call");
            // Imports are listed in the order their first call is met, and each call adds its
            // operand offset to that import's chain.
            if (!m_import_sites.count(target.import))
                m_import_order.push_back(target.import);
            m_import_sites[target.import].push_back(at);
        } else if (pc_relative && target.place.block == Block::code) {
            // Both ends lie in the code block, so the displacement is fixed: a target at 0x100
            // reached from an operand at 0x20 with addend -4 stores 0x100 - 4 - 0x20 = 0xDC.
            store(m_blocks.code, at, target.place.offset + addend - at);
        } else if (type == R_386_32 && target.place.block == Block::data) {
            // Stores the data offset; the recorded data reference makes the loader add the data
            // block's address.
            store(m_blocks.code, at, target.place.offset + addend);
            m_data_references.push_back(at);
        } else if (type == R_386_32 && target.place.block == Block::code) {
            fail(what + ": a function address taken in code cannot be expressed in an image");
        } else {
            // Also reached by a PC-relative reference to data and by an absolute reference to a
            // runtime entry.
            fail(what + ": relocation type " + std::to_string(type) +
                 " cannot be expressed in image code");
        }
    }

    void relocate_data(uint32_t at, int32_t addend, uint32_t type, const Target& target,
                       const std::string& what) {
        // Data words can hold only absolute addresses of placed symbols.
        if (type != R_386_32 || !target.import.empty())
            fail(what + ": relocation type " + std::to_string(type) +
                 (target.import.empty() ? "" : " against a runtime entry") +
                 " cannot be expressed in image data");
        store(m_blocks.data, at, target.place.offset + addend);
        // The stored offset is made absolute against whichever block holds the target: a pointer
        // to code offset 0x40 with addend 8 stores 0x48 and gets a code fix-up.
        m_data_fixups.push_back({at, target.place.block == Block::code});
    }

    const ElfObject& m_obj;
    const Manifest& m_manifest;
    const EntryNamePredicate& m_is_entry;
    ImageBlocks m_blocks;
    // The place of each section, by ELF section index.
    std::vector<Place> m_places;
    // Maps a symbol name to the index of its chosen definition in m_obj.symbols.
    std::map<std::string, size_t> m_defined;
    std::vector<DataFixup> m_data_fixups;
    std::vector<uint32_t> m_data_references;
    std::vector<std::string> m_import_order;
    // The code offsets of the call operands for each import name.
    std::map<std::string, std::vector<uint32_t>> m_import_sites;
    uint32_t m_project_record = 0;
    uint32_t m_plugin_list_word = 0;
    std::map<std::string, uint32_t> m_windows; // window name -> record offset
};

} // namespace

ImageBlocks link_image(const ElfObject& object, const Manifest& manifest,
                       const EntryNamePredicate& is_runtime_entry) {
    // Each call builds a fresh Linker, since link moves the blocks out and a Linker can link only
    // once.
    return Linker(object, manifest, is_runtime_entry).link();
}

} // namespace imagebuild
