// Type tests and lookups along an object's class chain.
#include "runtime/objects/casing.h"
#include "runtime/objects/object.h"
#include "runtime/objects/object_internal.h"

namespace rt {
namespace {

bool implements(const ClassRecord* cls, const ClassRecord* interface) {
    for (; cls; cls = cls->superclass) {
        for (const InterfaceEntry& entry : cls->interfaces) {
            if (entry.interface == interface)
                return true;
        }
    }
    return false;
}

// The first declaration named `name` met walking up from `cls`.
const EventDeclaration* find_declaration(const ClassRecord* cls, std::string_view name) {
    for (; cls; cls = cls->superclass) {
        for (const EventDeclaration* event : cls->declared_events) {
            if (names_equal(event->name, name))
                return event;
        }
    }
    return nullptr;
}

} // namespace

bool object_isa(const Object* object, const ClassRecord* target) {
    if (!object || !target)
        return false;
    if (target->is_interface)
        return implements(object->cls, target);
    return class_inherits(object->cls, target);
}

// Walks up from the object's class. Every handler named like the event
// replaces the one found so far, until the class that declares the event:
// the handler nearest the declaring class wins. A class in between that
// declares another event of the same name hides the handlers below it.
void* find_event_handler(const Object* object, const EventDeclaration* event) {
    if (!object || !event)
        return nullptr;
    void* found = nullptr;
    for (const ClassRecord* cls = object->cls; cls; cls = cls->superclass) {
        for (const EventDeclaration* declared : cls->declared_events) {
            if (declared == event)
                return found;
            if (names_equal(declared->name, event->name))
                found = nullptr;
        }
        for (const EventHandlerEntry& handler : cls->event_handlers) {
            if (names_equal(handler.name, event->name))
                found = handler.code;
        }
    }
    return nullptr;
}

void* find_event_handler(const Object* object, std::string_view name) {
    if (!object)
        return nullptr;
    if (const EventDeclaration* event = find_declaration(object->cls, name))
        return find_event_handler(object, event);
    void* found = nullptr;
    for (const ClassRecord* cls = object->cls; cls; cls = cls->superclass) {
        for (const EventHandlerEntry& handler : cls->event_handlers) {
            if (names_equal(handler.name, name))
                found = handler.code;
        }
    }
    return found;
}

void* find_menu_handler(const Object* object, std::string_view name) {
    if (!object)
        return nullptr;
    for (const ClassRecord* cls = object->cls; cls; cls = cls->superclass) {
        for (const MenuHandlerEntry& handler : cls->menu_handlers) {
            if (names_equal(handler.name, name))
                return handler.code;
        }
    }
    return nullptr;
}

} // namespace rt

using rt::Object;

extern "C" bool RuntimeObjectIsa(Object* object, int32_t class_index) {
    return rt::object_isa(object, rt::image_class(class_index));
}

extern "C" __attribute__((noinline)) void RuntimeCheckCast(Object* object, int32_t class_index) {
    if (object && !rt::object_isa(object, rt::image_class(class_index)))
        rt::raise_illegal_cast();
}

extern "C" void* RuntimeFindHookCode(Object* object, int32_t key) {
    if (!object)
        return nullptr;
    for (const rt::ClassRecord* cls = object->cls; cls; cls = cls->superclass) {
        for (const rt::EventHandlerEntry& handler : cls->event_handlers) {
            if (handler.key == key)
                return handler.code;
        }
    }
    return nullptr;
}

// Entry `index` of the virtual table of the object's class; nil objects and
// indices outside the table give 0 instead of reading past it.
extern "C" void* PluginVirtualTableEntry(Object* object, int32_t index) {
    if (!object || !object->cls || index < 0 ||
        static_cast<uint32_t>(index) >= object->cls->virtual_table_length)
        return nullptr;
    return object->cls->virtual_table[index];
}
