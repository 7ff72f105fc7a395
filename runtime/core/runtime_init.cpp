// RuntimeInit: prepares the runtime for the application image, in a fixed
// order, and raises the application's start-up events.
#include "runtime/core/core.h"

#include "platform/platform.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

namespace rt {

// RuntimeInit calls this, so the limit is set below RuntimeInit's own frame.
void set_stack_limit_below_here();

namespace {

// Win32InstallPlugins sets this before RuntimeInit passes it on to install_plugins. It stays null
// if that call never came.
void* g_plugin_list = nullptr;
Object* g_application = nullptr;

// Cuts the pointer to the 32-bit word that rt_call_image takes as an argument.
uint32_t word(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

void call_handler(void* handler, Object* object) {
    rt_call_image(handler, word(object));
}

void call_handler(void* handler, Object* object, Object* argument) {
    rt_call_image(handler, word(object), word(argument));
}

// Binds the "!" imports the loader queued, now that plug-ins are installed.
void resolve_deferred_imports() {
    // The queue is cleared after one pass, so each import is tried only once. An import whose
    // class cannot be resolved shows a message, reports assertion 2 and is skipped.
    auto& queue = deferred_imports();
    for (const DeferredImport& import : queue) {
        std::string_view name = import.name;
        size_t bang = name.find('!');
        std::string_view class_name = name.substr(0, bang);
        // For example, Foo!Bar gives class Foo and member Bar. A name without "!" is a class name
        // with an empty member.
        std::string_view member = bang == std::string_view::npos ? "" : name.substr(bang + 1);
        void* address = nullptr;
        auto resolve = runtime_hooks().resolve_plugin_member;
        if (!resolve || !resolve(class_name, member, address)) {
            String* text = make_string("Unable to load class: " + std::string(class_name));
            RuntimeMsgBox(text);
            RuntimeUnlockString(text);
            runtime_assertion(2, nullptr, 0);
            continue;
        }
        Block code = loaded_image().code;
        std::string message;
        // A resolved but null address leaves the sites unpatched and raises no assertion.
        if (address && !patch_site_chain(code, import.first_site, address, message))
            runtime_assertion(4, "RuntimeMain.cpp", 0);
    }
    queue.clear();
}

// The last class in table order whose superclass chain reaches Application.
int32_t application_class_index() {
    // The search does not stop at the first match, so the last matching index wins. For example,
    // if classes 2 and 5 both reach Application, the result is 5. It is -1 when no class matches.
    int32_t found = -1;
    for (int32_t i = 0; i < image_class_count(); ++i) {
        for (ClassRecord* c = image_class(i); c; c = c->superclass) {
            if (c == application_class()) {
                found = i;
                break;
            }
        }
    }
    return found;
}

// OpenDocument for every argument token, with one folder item; NewDocument
// when there was no OpenDocument call.
void open_documents(Object* app) {
    bool opened = false;
    void* open_document = find_event_handler(app, "OpenDocument");
    if (open_document && !argument_text().empty()) {
        RuntimeHooks& hooks = runtime_hooks();
        // One folder item serves every token, and its path is set again before each call. Without
        // the hook the handler gets a nil item.
        Object* item = hooks.new_folder_item ? hooks.new_folder_item() : nullptr;
        for (const std::string& token : argument_tokens(argument_text())) {
            if (item && hooks.set_folder_item_path)
                hooks.set_folder_item_path(item, token);
            call_handler(open_document, app, item);
            opened = true;
        }
        RuntimeUnlockObject(item);
    }
    // NewDocument also runs when OpenDocument exists but the argument text is empty or made only
    // of spaces, since then there are no tokens.
    if (!opened) {
        if (void* new_document = find_event_handler(app, "NewDocument"))
            call_handler(new_document, app);
    }
}

} // namespace

Object* application_object() {
    return g_application;
}

} // namespace rt

using namespace rt;

extern "C" void Win32InstallPlugins(void* plugin_list) {
    g_plugin_list = plugin_list;
}

extern "C" void RuntimeInit(void* project_record) {
    RuntimeHooks& hooks = runtime_hooks();
    if (hooks.register_window_classes)
        hooks.register_window_classes();
    if (hooks.install_plugins)
        hooks.install_plugins(g_plugin_list);
    // Plug-ins must be installed before the deferred imports are resolved, because
    // resolve_plugin_member looks members up in the installed plug-ins.
    set_stack_limit_below_here();
    resolve_deferred_imports();

    ProjectRecord project;
    std::string error;
    // A project record that cannot be read ends the process here with exit code 1.
    if (!read_project_record(project_record, image_ranges(), project, error))
        end_with_damaged_image(error);
    build_image_classes(reinterpret_cast<const uint32_t* const*>(project.classes.data()),
                        int32_t(project.classes.size()));
    // This needs the classes that build_image_classes just made.
    int32_t app_class = application_class_index();
    create_project_items(project, image_data_range());

    // With no image class derived from Application, a plain Application object is created. Open
    // runs before any document call.
    g_application = app_class >= 0 ? RuntimeNewObject(app_class) : new_object(application_class());
    if (void* open = find_event_handler(g_application, "Open"))
        rt::call_handler(open, g_application);
    open_documents(g_application);
}

extern "C" void ApplicationNewDocument(Object* app) {
    if (void* handler = find_event_handler(app, "NewDocument"))
        rt::call_handler(handler, app);
}

extern "C" void ApplicationOpenDocument(Object* app, Object* folder_item) {
    if (void* handler = find_event_handler(app, "OpenDocument"))
        rt::call_handler(handler, app, folder_item);
}
