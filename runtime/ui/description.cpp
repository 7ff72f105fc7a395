/*
 * Reads and writes the packed stream of a window description: the window's property count, its
 * class number and its property pairs, then the control count with each control's class number and
 * pairs, then the binding count with seven fields per binding. The reader checks every count
 * against the bytes left before reserving storage. After each item it checks the reader's failure
 * state and stops with a message that names where the stream ran out. The writer emits the fields
 * in exactly the order the reader expects, so its output reads back.
 */
#include "runtime/ui/description.h"

#include "runtime/image/image.h"

namespace rt::ui {
namespace {

// Reads a count; each counted item takes at least `min_bytes`, so a count
// larger than the rest of the stream allows is refused before any storage
// is reserved for it.
bool read_count(PackedReader& in, size_t size, size_t min_bytes, const char* what, int32_t& count,
                std::string& error) {
    count = in.integer();
    if (in.failed()) {
        error = std::string("the record ends inside the ") + what + " count";
        return false;
    }
    // Refuses a count that cannot fit in the rest of the stream. For example, with size 10,
    // position 4 and min_bytes 2, a count of 4 needs 8 bytes but only 6 remain, so it is refused.
    // A negative count is refused before it is multiplied.
    if (count < 0 || size_t(count) * min_bytes > size - in.position()) {
        error = std::string("the ") + what + " count " + std::to_string(count) +
                " runs past the end of the record";
        return false;
    }
    return true;
}

bool read_pairs(PackedReader& in, size_t size, std::vector<PropertyPair>& out, int32_t count,
                std::string& error) {
    // Reserving is safe in size because read_count has already bounded count by the remaining
    // bytes.
    out.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        PropertyPair pair;
        pair.name = in.text();
        pair.value = in.text();
        // One check after both texts is enough: a failure on the name also makes the value read
        // fail, and the index in the message says which pair broke.
        if (in.failed()) {
            error = "property " + std::to_string(i) + " runs past the end of the record";
            return false;
        }
        out.push_back(std::move(pair));
    }
    (void)size;
    return true;
}

} // namespace

bool read_window_description(const uint8_t* bytes, size_t size, WindowDescription& out,
                             std::string& error) {
    // Resets the output first, so a description read earlier never leaks into this one; on failure
    // `out` holds only what was read so far.
    out = {};
    PackedReader in(bytes, size);
    int32_t count = 0;
    // The property count comes before the window's class number in the stream, while the pairs
    // follow the class number; the writer uses the same order.
    if (!read_count(in, size, 2, "window property", count, error))
        return false;
    out.class_number = in.integer();
    if (in.failed() || !read_pairs(in, size, out.properties, count, error)) {
        // An empty error here means the class number read failed, because read_pairs fills in its
        // own message whenever it fails.
        if (error.empty())
            error = "the record ends inside the window class number";
        return false;
    }
    if (!read_count(in, size, 2, "control", count, error))
        return false;
    out.controls.reserve(size_t(count));
    for (int32_t c = 0; c < count; ++c) {
        ControlDescription control;
        control.class_number = in.integer();
        int32_t pairs = 0;
        if (!read_count(in, size, 2, "control property", pairs, error) ||
            !read_pairs(in, size, control.properties, pairs, error)) {
            // Prefixes the control's index to whichever count or pair message was produced, e.g.
            // "control 2: property 0 runs past the end of the record".
            error = "control " + std::to_string(c) + ": " + error;
            return false;
        }
        out.controls.push_back(std::move(control));
    }
    // Each binding has seven fields, four integers and three texts, so each is taken to need at
    // least 7 bytes.
    if (!read_count(in, size, 7, "binding", count, error))
        return false;
    for (int32_t b = 0; b < count; ++b) {
        BindingDescription binding;
        binding.source = in.integer();
        binding.source_text = in.text();
        binding.target = in.integer();
        binding.target_text = in.text();
        binding.class_number = in.integer();
        binding.first = in.text();
        binding.second = in.text();
        if (in.failed()) {
            error = "binding " + std::to_string(b) + " runs past the end of the record";
            return false;
        }
        out.bindings.push_back(std::move(binding));
    }
    return true;
}

// Counts are written as int32_t, and each control writes its class number before its pair count,
// matching the reader.
std::vector<uint8_t> write_window_description(const WindowDescription& d) {
    PackedWriter out;
    out.integer(int32_t(d.properties.size()));
    out.integer(d.class_number);
    for (const PropertyPair& p : d.properties) {
        out.text(p.name);
        out.text(p.value);
    }
    out.integer(int32_t(d.controls.size()));
    for (const ControlDescription& c : d.controls) {
        out.integer(c.class_number);
        out.integer(int32_t(c.properties.size()));
        for (const PropertyPair& p : c.properties) {
            out.text(p.name);
            out.text(p.value);
        }
    }
    out.integer(int32_t(d.bindings.size()));
    for (const BindingDescription& b : d.bindings) {
        out.integer(b.source);
        out.text(b.source_text);
        out.integer(b.target);
        out.text(b.target_text);
        out.integer(b.class_number);
        out.text(b.first);
        out.text(b.second);
    }
    return out.bytes();
}

} // namespace rt::ui
