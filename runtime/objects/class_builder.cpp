// Building the runtime class table from the image's class records. The
// project record reader has checked every record against the image's
// blocks, so the words read here lie inside them.
#include <cstring>
#include <string>
#include <vector>

#include "runtime/objects/casing.h"
#include "runtime/objects/class_internal.h"
#include "runtime/objects/fault.h"
#include "runtime/objects/object.h"
#include "runtime/objects/string.h"

namespace rt {
namespace {

constexpr uint32_t kBuiltinReference = 1;

std::vector<ClassRecord*> g_table;
std::vector<ClassRecord*> g_application_classes; // built since the last discard
uint32_t g_build_stamp = 0;
DebugOutput g_debug_output = nullptr;

void debug_line(std::string_view line) {
    if (g_debug_output)
        g_debug_output(line);
}

// Reads the words of one application class record in order. Records need
// not be aligned.
struct RecordReader {
    const uint32_t* word;

    uint32_t next() {
        uint32_t value;
        std::memcpy(&value, word++, 4);
        return value;
    }
    int32_t next_int() { return static_cast<int32_t>(next()); }
    void* next_code() { return reinterpret_cast<void*>(static_cast<uintptr_t>(next())); }
    std::string_view next_name() {
        return string_view_of(reinterpret_cast<const String*>(static_cast<uintptr_t>(next())));
    }
};

ClassRecord* resolved(int32_t index, int32_t built) {
    return index >= 0 && index < built ? g_table[index] : nullptr;
}

// A new record for an application class; interface indices resolve through
// the entries before `position`. Lists other than the methods end up in
// reverse image order, as each entry is put at the front.
ClassRecord* read_application_class(const uint32_t* record, int32_t position) {
    auto* cls = new ClassRecord;
    RecordReader in{record + 1};
    cls->instance_size = in.next();
    cls->name = in.next_name();
    in.next(); // superclass index, linked once every entry exists
    if (in.next() != 0) {
        cls->constructor = reinterpret_cast<ClassHook>(in.next_code());
        cls->destructor = reinterpret_cast<ClassHook>(in.next_code());
    }
    cls->is_interface = (in.next() & 0xFF) != 0;
    for (uint32_t n = in.next(); n > 0; --n) {
        ClassRecord* interface = resolved(in.next_int(), position);
        if (interface) // an index that does not resolve names no class
            cls->interfaces.insert(cls->interfaces.begin(), InterfaceEntry{interface, nullptr, 0});
    }
    for (uint32_t n = in.next(); n > 0; --n) {
        MethodEntry method{in.next_name(), nullptr, 0, 0};
        if (!cls->is_interface)
            method.code = in.next_code();
        cls->methods.push_back(method);
    }
    for (uint32_t n = in.next(); n > 0; --n) {
        std::string_view name = in.next_name();
        void* code = in.next_code();
        int32_t key = in.next_int();
        cls->event_handlers.insert(cls->event_handlers.begin(), EventHandlerEntry{name, key, code});
    }
    for (uint32_t n = in.next(); n > 0; --n) {
        std::string_view name = in.next_name();
        void* code = in.next_code();
        cls->menu_handlers.insert(cls->menu_handlers.begin(), MenuHandlerEntry{name, code});
    }
    cls->virtual_table_length = in.next();
    cls->virtual_table = reinterpret_cast<void* const*>(in.word);
    add_to_class_list(cls);
    g_application_classes.push_back(cls);
    return cls;
}

ClassRecord* read_builtin_reference(const uint32_t* record) {
    std::string_view name = RecordReader{record + 1}.next_name();
    ClassRecord* cls = find_builtin_class(name);
    if (!cls)
        runtime_assertion(2, nullptr, 0);
    return cls;
}

int32_t super_index(const uint32_t* record) {
    return RecordReader{record + 3}.next_int();
}

uint32_t first_word(const uint32_t* record) {
    return RecordReader{record}.next();
}

// Links `cls` to `super` unless that would make the chain a loop.
void link_superclass(ClassRecord* cls, ClassRecord* super) {
    if (!super || class_inherits(super, cls))
        return;
    cls->superclass = super;
    if (cls->instance_size < super->instance_size) {
        debug_line("!!! RuntimeInit -- Bad class object size " + std::string(cls->name) + " " +
                   std::to_string(cls->instance_size) + " " + std::string(super->name) + " " +
                   std::to_string(super->instance_size));
    }
}

// An instance is never smaller than its superclass's: inherited code and
// the runtime's own classes write their fields at the superclass's offsets.
// A class that declares less (reported by link_superclass) gets the size of
// the largest class above it.
void settle_instance_size(ClassRecord* cls) {
    for (const ClassRecord* c = cls->superclass; c; c = c->superclass) {
        if (c->instance_size > cls->instance_size)
            cls->instance_size = c->instance_size;
    }
}

void number_methods(ClassRecord* cls) {
    int32_t number = 0;
    for (MethodEntry& method : cls->methods)
        method.number = cls->is_interface ? ++number : 0;
}

// Fills the method table of one implemented interface: slot i holds the
// class's method named like interface method i.
void build_method_table(const ClassRecord* cls, InterfaceEntry& entry) {
    const std::vector<MethodEntry>& wanted = entry.interface->methods;
    entry.method_count = static_cast<int32_t>(wanted.size());
    entry.methods = new void*[wanted.size() + 1]();
    for (size_t i = 0; i < wanted.size(); ++i) {
        bool found = false;
        for (const ClassRecord* c = cls; c && !found; c = c->superclass) {
            for (const MethodEntry& method : c->methods) {
                if (names_equal(method.name, wanted[i].name)) {
                    entry.methods[i + 1] = method.code;
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            runtime_assertion(2, "objects.cpp", 2389);
            runtime_assertion(4, "objects.cpp", 6036);
        }
    }
}

// Builds the interface method tables of `cls` and then of its superclasses,
// each class once per build.
void build_interface_tables(ClassRecord* cls) {
    for (ClassRecord* c = cls; c && c->build_stamp != g_build_stamp; c = c->superclass) {
        c->build_stamp = g_build_stamp;
        if (c->is_interface)
            continue;
        for (InterfaceEntry& entry : c->interfaces)
            build_method_table(c, entry);
    }
}

} // namespace

void build_image_classes(const uint32_t* const* class_table, int32_t count) {
    ensure_core_classes();
    g_table.assign(count > 0 ? count : 0, nullptr);
    std::vector<bool> is_application(g_table.size(), false);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t* record = class_table[i];
        if (!record)
            continue;
        if (first_word(record) == kBuiltinReference) {
            g_table[i] = read_builtin_reference(record);
        } else {
            g_table[i] = read_application_class(record, i);
            is_application[i] = true;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        if (is_application[i])
            link_superclass(g_table[i], resolved(super_index(class_table[i]), count));
    }
    for (int32_t i = 0; i < count; ++i) {
        if (is_application[i]) {
            settle_instance_size(g_table[i]);
            number_methods(g_table[i]);
        }
    }
    ++g_build_stamp;
    for (int32_t i = 0; i < count; ++i) {
        if (g_table[i] && !g_table[i]->is_interface)
            build_interface_tables(g_table[i]);
    }
}

void discard_image_classes() {
    for (ClassRecord* cls : g_application_classes) {
        remove_from_class_list(cls);
        for (InterfaceEntry& entry : cls->interfaces)
            delete[] entry.methods;
        delete cls;
    }
    g_application_classes.clear();
    g_table.clear();
}

ClassRecord* image_class(int32_t index) {
    return index >= 0 && index < image_class_count() ? g_table[index] : nullptr;
}

int32_t image_class_count() {
    return static_cast<int32_t>(g_table.size());
}

void set_class_debug_output(DebugOutput output) {
    g_debug_output = output;
}

} // namespace rt
