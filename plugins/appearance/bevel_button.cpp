// The bevel button's menu rows and action receivers: the methods image code
// calls on a BevelButton. Rows are numbered from 0; a row number outside
// the list is ignored (and reads as "").
#include "bevel_button.h"

#include "control_data.h"

#include "rows.h"
#include "runtime_calls.h"

#include <algorithm>
#include <cstring>

namespace bevelkit {
namespace {

Entry<const char* (*)(String*)> c_string{"StringGetCString"};
Entry<String* (*)(const char*, int32_t)> build_string{"VELTBuildString"};
Entry<Object* (*)(Object*)> lock_object{"VELTLockObject"};
Entry<void (*)(Object*)> unlock_object{"VELTUnlockObject"};

// The rows of `self`, made on first use; nullptr for nil or a runtime
// without instance data.
Rows* rows_of(Object* self) {
    auto* data = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!data)
        return nullptr;
    if (!data->rows)
        data->rows = new Rows;
    return data->rows;
}

std::string text_of(String* s) {
    auto read = c_string();
    return read ? std::string(read(s)) : std::string();
}

bool is_row(const Rows* rows, int32_t row) {
    return rows && row >= 0 && size_t(row) < rows->texts.size();
}

} // namespace

void bevel_delete_all_rows(Object* self) {
    if (Rows* rows = rows_of(self))
        rows->texts.clear();
}

void bevel_add_row(Object* self, String* text) {
    if (Rows* rows = rows_of(self))
        rows->texts.push_back(text_of(text));
}

void bevel_add_separator(Object* self) {
    if (Rows* rows = rows_of(self))
        rows->texts.push_back(kSeparatorRow);
}

void bevel_remove_row(Object* self, int32_t row) {
    Rows* rows = rows_of(self);
    if (is_row(rows, row))
        rows->texts.erase(rows->texts.begin() + row);
}

void bevel_insert_row(Object* self, int32_t row, String* text) {
    Rows* rows = rows_of(self);
    if (rows && row >= 0 && size_t(row) <= rows->texts.size())
        rows->texts.insert(rows->texts.begin() + row, text_of(text));
}

String* bevel_list(Object* self, int32_t row) {
    Rows* rows = rows_of(self);
    auto build = build_string();
    if (!is_row(rows, row) || !build)
        return nullptr;
    const std::string& text = rows->texts[size_t(row)];
    return build(text.data(), int32_t(text.size()));
}

void bevel_set_list(Object* self, int32_t row, String* text) {
    Rows* rows = rows_of(self);
    if (is_row(rows, row))
        rows->texts[size_t(row)] = text_of(text);
}

void bevel_add_receiver(Object* self, Object* receiver) {
    Rows* rows = rows_of(self);
    auto lock = lock_object();
    if (rows && receiver && lock)
        rows->receivers.push_back(lock(receiver));
}

void bevel_remove_receiver(Object* self, Object* receiver) {
    Rows* rows = rows_of(self);
    if (!rows)
        return;
    auto found = std::find(rows->receivers.begin(), rows->receivers.end(), receiver);
    if (found == rows->receivers.end())
        return;
    rows->receivers.erase(found);
    if (auto unlock = unlock_object())
        unlock(receiver);
}

// Behaviour slot "destroy instance": the rows and the receivers go. (The
// caption, icon and font name are the runtime's to drop: its field
// accessors keep them.)
void bevel_destroy(Object* self) {
    auto* data = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!data || !data->rows)
        return;
    auto unlock = unlock_object();
    for (void* receiver : data->rows->receivers) {
        if (unlock)
            unlock(static_cast<Object*>(receiver));
    }
    delete data->rows;
    data->rows = nullptr;
}

} // namespace bevelkit
