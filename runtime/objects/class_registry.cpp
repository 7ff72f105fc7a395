// The registry of built-in classes: the runtime's own, then plug-ins'.
#include <vector>

#include "runtime/objects/casing.h"
#include "runtime/objects/class_internal.h"
#include "runtime/objects/object.h"

namespace rt {
namespace {

// find_builtin_class searches runtime_classes before plugin_classes, so a plug-in class whose
// folded name matches a runtime class is never found by name.
struct Registry {
    std::vector<ClassRecord*> runtime_classes;
    std::vector<ClassRecord*> plugin_classes;
    ClassRecord* all_classes = nullptr; // every record, newest first
};

Registry& registry() {
    static Registry instance;
    return instance;
}

ClassRecord* find_in(const std::vector<ClassRecord*>& classes, std::string_view name) {
    for (ClassRecord* cls : classes) {
        if (names_equal(cls->name, name))
            return cls;
    }
    return nullptr;
}

} // namespace

void add_to_class_list(ClassRecord* cls) {
    cls->next_class = registry().all_classes;
    registry().all_classes = cls;
}

void remove_from_class_list(ClassRecord* cls) {
    // Walking a pointer to each link lets the head be removed like any other entry; a record not
    // in the list is left untouched.
    for (ClassRecord** link = &registry().all_classes; *link; link = &(*link)->next_class) {
        if (*link == cls) {
            *link = cls->next_class;
            return;
        }
    }
}

void register_builtin_class(ClassRecord* cls) {
    ensure_core_classes();
    registry().runtime_classes.push_back(cls);
    add_to_class_list(cls);
}

void register_plugin_class(ClassRecord* cls) {
    ensure_core_classes();
    registry().plugin_classes.push_back(cls);
    add_to_class_list(cls);
}

// Only the plug-in lookup list is emptied; the records stay linked in all_classes.
void clear_plugin_classes() {
    registry().plugin_classes.clear();
}

// This skips ensure_core_classes because ensure_core_classes itself calls it through register_all.
void register_core_class(ClassRecord* cls) {
    registry().runtime_classes.push_back(cls);
    add_to_class_list(cls);
}

ClassRecord* find_builtin_class(std::string_view name) {
    ensure_core_classes();
    if (ClassRecord* cls = find_in(registry().runtime_classes, name))
        return cls;
    return find_in(registry().plugin_classes, name);
}

std::string_view first_class_name(const ClassRecord* cls) {
    // A null cls, or a chain of anonymous classes, gives an empty view.
    for (; cls; cls = cls->superclass) {
        if (!cls->name.empty())
            return cls->name;
    }
    return {};
}

// A null cls gives false, and so does a null ancestor, since the loop stops before comparing nil.
bool class_inherits(const ClassRecord* cls, const ClassRecord* ancestor) {
    for (; cls; cls = cls->superclass) {
        if (cls == ancestor)
            return true;
    }
    return false;
}

} // namespace rt
