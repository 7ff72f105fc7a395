// Class bookkeeping shared by the object module's own files.
#pragma once

#include "runtime/objects/class_record.h"

namespace rt {

// Links a new record into the list of all class records.
void add_to_class_list(ClassRecord* cls);
void remove_from_class_list(ClassRecord* cls);

// Registers one of this module's own classes (no recursion into the
// core-class set-up).
void register_core_class(ClassRecord* cls);

// Creates and registers Object, Application, RuntimeException and the
// exception classes once.
void ensure_core_classes();

} // namespace rt
