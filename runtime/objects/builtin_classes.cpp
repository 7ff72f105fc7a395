// The built-in classes this module defines: Object, Application,
// RuntimeException and the exception classes under it.
#include "runtime/objects/class_internal.h"
#include "runtime/objects/object.h"
#include "runtime/objects/string.h"

namespace rt {
namespace {

// Every exception class here has this instance size, and the message String pointer sits at byte
// 16 of the object, inside it.
constexpr uint32_t kExceptionSize = 28;
constexpr int32_t kExceptionMessageOffset = 16;

// Application's declared_events hold pointers into this array, in this order; the code and key
// fields start at zero.
const EventDeclaration kApplicationEvents[] = {
    {"Open", "", "", 0, 0},
    {"Close", "", "", 0, 0},
    {"CancelClose", "", "Boolean", 0, 0},
    {"EnableMenuItems", "", "", 0, 0},
    {"NewDocument", "", "", 0, 0},
    {"OpenDocument", "item As FolderItem", "", 0, 0},
    {"Activate", "", "", 0, 0},
    {"Deactivate", "", "", 0, 0},
};

const char* const kExceptionNames[] = {
    "NilObjectException",    "IllegalCastException", "stackOverflowException",
    "typeMismatchException", "OutOfBoundsException", "EndException",
};

// An exception keeps its message String; it goes with the exception.
void destroy_exception(Object* object, ClassRecord*) {
    // The message slot is read at kExceptionMessageOffset from the object's start; after the
    // String is unlocked the slot is set to nil so the object no longer refers to it.
    auto** message =
        reinterpret_cast<String**>(reinterpret_cast<char*>(object) + kExceptionMessageOffset);
    RuntimeUnlockString(*message);
    *message = nullptr;
}

// One static holds every core record, so the superclass pointers set between members stay valid
// for the life of the process.
struct CoreClasses {
    ClassRecord object;
    ClassRecord application;
    ClassRecord runtime_exception;
    ClassRecord exceptions[std::size(kExceptionNames)];

    CoreClasses() {
        object.name = "Object";
        application.name = "Application";
        application.superclass = &object;
        for (const EventDeclaration& event : kApplicationEvents)
            application.declared_events.push_back(&event);
        runtime_exception.name = "RuntimeException";
        runtime_exception.superclass = &object;
        runtime_exception.instance_size = kExceptionSize;
        runtime_exception.destructor = destroy_exception;
        runtime_exception.exception_flags[0] = 1;
        runtime_exception.exception_flags[1] = 1;
        // kExceptionNames, exceptions[] and the registration order match index for index; each
        // gets RuntimeException as superclass, with its size and exception flags.
        for (size_t i = 0; i < std::size(kExceptionNames); ++i) {
            ClassRecord& cls = exceptions[i];
            cls.name = kExceptionNames[i];
            cls.superclass = &runtime_exception;
            cls.instance_size = kExceptionSize;
            cls.exception_flags[0] = 1;
            cls.exception_flags[1] = 1;
        }
    }

    void register_all() {
        register_core_class(&object);
        register_core_class(&application);
        register_core_class(&runtime_exception);
        for (ClassRecord& cls : exceptions)
            register_core_class(&cls);
    }
};

// A function-local static builds the records on first use, whatever order static initialisers run
// in.
CoreClasses& core() {
    static CoreClasses instance;
    return instance;
}

} // namespace

void ensure_core_classes() {
    static bool done = false;
    if (done)
        return;
    // The flag is set before registering, so a call made while registering returns at once instead
    // of registering each class twice.
    done = true;
    core().register_all();
}

// These accessors build the records through core() but do not register them; registration happens
// only through ensure_core_classes.
ClassRecord* object_class() {
    return &core().object;
}
ClassRecord* application_class() {
    return &core().application;
}
ClassRecord* runtime_exception_class() {
    return &core().runtime_exception;
}

} // namespace rt
