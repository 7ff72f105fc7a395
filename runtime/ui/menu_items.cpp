// MenuItem and QuitMenuItem: the item objects of the menu bar, their state,
// their declared properties and the property entries.
#include "runtime/objects/objects.h"
#include "runtime/ui/menus.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/ui.h"

namespace rt::ui {
namespace {

using enum PropertyType;

// The size every class record here declares; the state pointer after the object header is read or
// written only when the object's class declares at least this much, so objects of smaller classes
// have no state.
constexpr uint32_t kItemInstanceSize = 20;

// Field numbers run from 300 upward (Name 300, Index 301, Tag 302 and so on). They travel as the
// property entry's field argument, and the getter and setter switch on them.
enum ItemField : int32_t {
    kItemName = 300,
    kItemIndex,
    kItemTag,
    kItemBalloonHelp,
    kItemDisabledBalloonHelp,
    kItemText,
    kItemChecked,
    kItemEnabled,
    kItemVisible,
    kItemCommandKey,
};

// Action is declared to return a Boolean; EnableMenu takes nothing and returns nothing.
const EventDeclaration kMenuItemEvents[] = {
    {"Action", "", "Boolean", 0, 0},
    {"EnableMenu", "", "", 0, 0},
};

// Property values pass through 32-bit words, so String pointers are carried through this word and
// turned back by pointer_of.
uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}
template <typename T> T* pointer_of(uint32_t word) {
    return reinterpret_cast<T*>(uintptr_t(word));
}

// Index and the three flags give nullptr here, so the getter and setter can try the text fields
// first and the flags second.
std::string* text_field(MenuItemState& s, int32_t field) {
    switch (field) {
    case kItemName:
        return &s.name;
    case kItemTag:
        return &s.tag;
    case kItemBalloonHelp:
        return &s.balloon_help;
    case kItemDisabledBalloonHelp:
        return &s.disabled_balloon_help;
    case kItemText:
        return &s.text;
    case kItemCommandKey:
        return &s.command_key;
    default:
        return nullptr;
    }
}

bool* flag_field(MenuItemState& s, int32_t field) {
    switch (field) {
    case kItemChecked:
        return &s.checked;
    case kItemEnabled:
        return &s.enabled;
    case kItemVisible:
        return &s.visible;
    default:
        return nullptr;
    }
}

// Strings come back as new Strings owned by the caller.
uint32_t item_getter(Object* item, int32_t field) {
    // Objects that are not menu items, or that have no state, read as 0 for every field.
    MenuItemState* s = menu_item_state(item);
    if (!s)
        return 0;
    // The stored value is returned as its bits, so an item with no index reads as 0x80000000.
    if (field == kItemIndex)
        return uint32_t(s->index);
    if (std::string* text = text_field(*s, field))
        return word_of(make_string(*text));
    // Gives 1 or 0.
    if (bool* flag = flag_field(*s, field))
        return *flag;
    return 0;
}

// The Text setter also gives the native item exactly the new text: the
// shortcut suffix shown at creation is not added again.
void item_setter(Object* item, int32_t field, uint32_t value) {
    MenuItemState* s = menu_item_state(item);
    if (!s)
        return;
    // For a text field, `value` is the word of a String.
    if (std::string* text = text_field(*s, field)) {
        *text = to_std_string(pointer_of<String>(value));
        // Only Text has a native side. The native entry is changed only while it exists, so
        // `position` is valid; otherwise native_text waits for the next sync.
        if (field == kItemText) {
            s->native_text = s->text;
            if (s->native_present)
                platform::menus::set_item_text(s->menu, s->position, s->native_text);
        }
    } else if (bool* flag = flag_field(*s, field)) {
        *flag = (value & 0xFF) != 0;
    }
}

// Every entry made this way is readable and writable with no extra flags.
#define ITEM(name, type, field)                                                                    \
    { 0, name, type, item_getter, item_setter, field }
const PropertyDeclaration kMenuItemProperties[] = {
    ITEM("Name", string, kItemName),
    {kReadOnly, "Index", integer, item_getter, nullptr, kItemIndex},
    ITEM("Tag", string, kItemTag),
    ITEM("BalloonHelp", string, kItemBalloonHelp),
    ITEM("DisabledBalloonHelp", string, kItemDisabledBalloonHelp),
    ITEM("Text", string, kItemText),
    ITEM("Checked", boolean, kItemChecked),
    ITEM("Enabled", boolean, kItemEnabled),
    ITEM("Visible", boolean, kItemVisible),
    ITEM("CommandKey", string, kItemCommandKey),
};

// The one MenuItemState pointer sits right after the Object header.
MenuItemState** state_slot(Object* object) {
    return reinterpret_cast<MenuItemState**>(reinterpret_cast<char*>(object) + sizeof(Object));
}

// An object with no class record never has room.
bool has_room(const Object* object) {
    return object->cls && object->cls->instance_size >= kItemInstanceSize;
}

// The state is allocated per object here and freed in destroy_item, which also nulls the slot so
// later lookups give nullptr.
void construct_item(Object* object, ClassRecord*) {
    if (!has_room(object))
        return;
    auto* state = new MenuItemState;
    state->self = object;
    *state_slot(object) = state;
}

void destroy_item(Object* object, ClassRecord*) {
    if (!has_room(object))
        return;
    MenuItemState*& state = *state_slot(object);
    delete state;
    state = nullptr;
}

// Built once, on the first call to classes(), through the function-local static.
struct MenuClasses {
    ClassRecord item, quit;
    MenuClasses() {
        item.name = "MenuItem";
        item.superclass = object_class();
        item.instance_size = kItemInstanceSize;
        item.constructor = construct_item;
        item.destructor = destroy_item;
        for (const EventDeclaration& e : kMenuItemEvents)
            item.declared_events.push_back(&e);
        quit.name = "QuitMenuItem";
        // QuitMenuItem sets only a superclass and an instance size: no constructor, destructor or
        // events of its own. Its size is the same, so has_room holds for it.
        quit.superclass = &item;
        quit.instance_size = kItemInstanceSize;
    }
};

MenuClasses& classes() {
    static MenuClasses instance;
    return instance;
}

} // namespace

ClassRecord* menu_item_class() {
    return &classes().item;
}
ClassRecord* quit_menu_item_class() {
    return &classes().quit;
}

// The flag makes repeated calls harmless. Properties are declared only on MenuItem.
void register_menu_classes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    register_builtin_class(menu_item_class());
    register_builtin_class(quit_menu_item_class());
    declare_properties(menu_item_class(), kMenuItemProperties);
}

MenuItemState* menu_item_state(const Object* object) {
    // object_isa also accepts subclasses, so a QuitMenuItem object gets its state here too.
    if (!object || !object_isa(object, menu_item_class()) || !has_room(object))
        return nullptr;
    return *state_slot(const_cast<Object*>(object));
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

// These entry points ignore their second argument and go through the same getter and setter with a
// fixed field. The bool setters pass 0 or 1.
extern "C" void menuItemTextSetter(Object* item, int32_t, String* text) {
    item_setter(item, kItemText, word_of(text));
}
extern "C" String* menuItemTextGetter(Object* item, int32_t) {
    return pointer_of<String>(item_getter(item, kItemText));
}
extern "C" void menuItemCheckedSetter(Object* item, int32_t, bool value) {
    item_setter(item, kItemChecked, value);
}
extern "C" bool menuItemCheckedGetter(Object* item, int32_t) {
    return item_getter(item, kItemChecked);
}
extern "C" void menuItemEnabledSetter(Object* item, int32_t, bool value) {
    item_setter(item, kItemEnabled, value);
}
extern "C" bool menuItemEnabledGetter(Object* item, int32_t) {
    return item_getter(item, kItemEnabled);
}
extern "C" void menuItemVisibleSetter(Object* item, int32_t, bool value) {
    item_setter(item, kItemVisible, value);
}
extern "C" bool menuItemVisibleGetter(Object* item, int32_t) {
    return item_getter(item, kItemVisible);
}
extern "C" String* menuItemNameGetter(Object* item, int32_t) {
    return pointer_of<String>(item_getter(item, kItemName));
}
// An item with no index gives INT32_MIN.
extern "C" int32_t menuItemIndexGetter(Object* item, int32_t) {
    return int32_t(item_getter(item, kItemIndex));
}
extern "C" String* menuItemCommandKeyGetter(Object* item, int32_t) {
    return pointer_of<String>(item_getter(item, kItemCommandKey));
}
