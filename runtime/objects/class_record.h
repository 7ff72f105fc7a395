// The runtime class record: one per built-in, plug-in and application class,
// never released.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

struct Object;
struct ClassRecord;

// Constructors and destructors are called as routine(object, class) with
// the C calling convention; image code provides them as plain code addresses.
using ClassHook = void (*)(Object* object, ClassRecord* cls);

// One event that a built-in class introduces. `key` is the lookup key that
// start-up assigns so that handlers can be found by key as well as by name.
struct EventDeclaration {
    const char* name;
    const char* parameters;
    const char* result;
    int32_t code;
    int32_t key;
};

struct MethodEntry {
    std::string_view name;
    void* code;
    uint32_t flags;
    int32_t number; // 1, 2, ... in interfaces; 0 elsewhere
};

struct EventHandlerEntry {
    std::string_view name;
    int32_t key;
    void* code; // nullptr: declared without a handler
};

struct MenuHandlerEntry {
    std::string_view name;
    void* code;
};

// An interface a class implements. `methods` has method_count + 1 slots;
// slot i (from 1) holds the code of the class's method for interface method i.
struct InterfaceEntry {
    ClassRecord* interface;
    void** methods;
    int32_t method_count;
};

constexpr uint32_t kClassMarker = 3;

struct ClassRecord {
    uint32_t marker = kClassMarker;
    ClassRecord* superclass = nullptr;
    void* const* virtual_table = nullptr;
    uint32_t build_stamp = 0;
    uint32_t virtual_table_length = 0;
    std::string_view name;           // empty for anonymous subclasses
    std::string_view qualified_name; // slash-separated; informational
    uint8_t exception_flags[2] = {0, 0};
    uint32_t instance_size = 16;
    std::vector<const EventDeclaration*> declared_events;
    std::vector<MethodEntry> methods;
    std::vector<EventHandlerEntry> event_handlers; // image order reversed
    std::vector<MenuHandlerEntry> menu_handlers;   // image order reversed
    std::vector<InterfaceEntry> interfaces;        // image order reversed
    bool is_interface = false;
    ClassHook constructor = nullptr;
    ClassHook destructor = nullptr;
    ClassRecord* next_class = nullptr;
};

// The first name along the class chain of `cls` that is not empty.
std::string_view first_class_name(const ClassRecord* cls);

// True when `cls` is `ancestor` or one of its subclasses.
bool class_inherits(const ClassRecord* cls, const ClassRecord* ancestor);

} // namespace rt
