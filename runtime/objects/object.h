// Objects, class records, type tests, event lookup and exceptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/objects/class_record.h"

namespace rt {

struct String;

// The 16-byte header every object starts with; compiled code reads instance
// fields at fixed offsets behind it.
struct Object {
    int32_t refs;
    ClassRecord* cls;
    Object* prev;
    Object* next;
};
static_assert(sizeof(Object) == 16);

// ---- Objects -------------------------------------------------------------

// A new instance of `cls` (one reference, owned by the caller): fields zero,
// constructors run from the root class down, linked into the live list.
// Ends the process when memory is exhausted.
Object* new_object(ClassRecord* cls);

// The newest live object (the head of the live list), or nullptr.
Object* newest_live_object();

// ---- Classes -------------------------------------------------------------

// A built-in class by name (names compare with the name folding): the
// runtime's own classes first, then the classes plug-ins registered.
ClassRecord* find_builtin_class(std::string_view name);

// Adds a class of the runtime (modules call this while the runtime starts)
// or of a plug-in to the registry. The record must live for the process.
void register_builtin_class(ClassRecord* cls);
void register_plugin_class(ClassRecord* cls);
// Forgets the classes plug-ins registered (their records stay valid).
void clear_plugin_classes();

// The built-in classes this module defines.
ClassRecord* object_class();
ClassRecord* application_class();
ClassRecord* runtime_exception_class();

// Builds the runtime class table from the image's class table: the absolute
// addresses of `count` class records, already relocated and checked by the
// project record reader. Replaces any table built before.
void build_image_classes(const uint32_t* const* class_table, int32_t count);

// Releases the application classes built so far and empties the table,
// for the fuzzer, which builds a class table for every input. No instance of
// those classes may be alive.
void discard_image_classes();

// Entry `index` of the runtime class table (nullptr when out of range or
// unresolved), and the number of entries.
ClassRecord* image_class(int32_t index);
int32_t image_class_count();

// Sends the diagnostics of class building somewhere other than the
// discarded debug output (tests watch them; nullptr restores the default).
using DebugOutput = void (*)(std::string_view line);
void set_class_debug_output(DebugOutput output);

// ---- Type tests and lookups ---------------------------------------------

// True when `object` is an instance of `target` or a subclass, or (for an
// interface) when a class in its chain implements it. Nil gives false.
bool object_isa(const Object* object, const ClassRecord* target);

// The handler of declared event `event` for `object`: the handler nearest
// to the class that declares the event wins; nullptr when there is none.
void* find_event_handler(const Object* object, const EventDeclaration* event);

// The handler of the event named `name` for `object`. The event is the
// first declaration of that name met walking up from the object's class;
// when no class in the chain declares it, the handler nearest the root wins.
void* find_event_handler(const Object* object, std::string_view name);

// The menu handler named `name`: the first along the class chain.
void* find_menu_handler(const Object* object, std::string_view name);

// ---- Exceptions ------------------------------------------------------------

// Raise a new exception of the named built-in kind.
void raise_nil_object();
void raise_out_of_bounds();
void raise_illegal_cast();
void raise_stack_overflow();
void raise_type_mismatch();

// Raises a new EndException; returns only when nothing caught it.
void raise_end_exception();

// Raises a new exception of the built-in class `class_name`.
void raise_new_exception(std::string_view class_name);

// Tells the unwinder where image code lives: call-site and function tables
// are only read at return addresses inside a registered range.
void register_code_range(const void* begin, size_t size);
void unregister_code_range(const void* begin);

} // namespace rt

// Runtime entries of the object family (bound by name; C calling convention).
extern "C" {
rt::Object* RuntimeLockObject(rt::Object* object);
void RuntimeUnlockObject(rt::Object* object);
rt::Object* RuntimeNewObject(int32_t class_index);
void RuntimeNilObject();
bool RuntimeObjectIsa(rt::Object* object, int32_t class_index);
void RuntimeCheckCast(rt::Object* object, int32_t class_index);
void RuntimeRaiseException(rt::Object* exception);
void RuntimeReraiseException(rt::Object* exception);
void* RuntimeFindHookCode(rt::Object* object, int32_t key);
void* PluginVirtualTableEntry(rt::Object* object, int32_t index);
rt::Object* objGetter(rt::Object* object, int32_t offset);
void objSetter(rt::Object* object, int32_t offset, rt::Object* value);
int32_t RuntimeDebugObjectCount(rt::Object* object);
int32_t RuntimeDebugObjectID(rt::Object* object, int32_t n);
rt::String* RuntimeDebugObjectClass(rt::Object* object, int32_t n);
int32_t RuntimeDebugObjectRefs(rt::Object* object, int32_t n);
int32_t RuntimeDebugMemoryUsed();
}
