// Checking class records and String records of the data block before the
// class builder reads them.
#include "runtime/image/image_records.h"

#include "runtime/image/image_format.h"
#include "runtime/image/image_words.h"

namespace rt {
namespace {

// No compiler lays out an instance this large; a size beyond it is damage,
// and allocating it would end the process for want of memory.
constexpr uint32_t kMaxInstanceSize = 16u << 20;

constexpr uint32_t kNoSuperclass = 0xFFFFFFFF; // -1

// Walks a record word by word, noting the first fault met. Once a fault is
// noted every further step fails, so a walk reads no word past it.
class RecordWalk {
  public:
    RecordWalk(const uint32_t* record, uint32_t class_count, const ImageRanges& image)
        : m_at(reinterpret_cast<const uint8_t*>(record)), m_classes(class_count), m_image(image) {}

    const std::string& fault() const { return m_fault; }

    bool word(uint32_t& value) {
        if (!m_fault.empty())
            return false;
        if (!m_image.data.contains(m_at, 4))
            return fail("runs past the end of the data block");
        value = read_word(m_at);
        m_at += 4;
        return true;
    }

    bool skip() {
        uint32_t ignored;
        return word(ignored);
    }

    // A count of entries of `entry_bytes` each that must fit in what is
    // left of the data block.
    bool count(uint32_t& n, uint32_t entry_bytes, const char* what) {
        if (!word(n))
            return false;
        uint32_t left = uint32_t(m_image.data.begin + m_image.data.size - m_at);
        if (n > left / entry_bytes)
            return fail(std::string("has ") + std::to_string(n) + " " + what +
                        ", more than the data block holds");
        return true;
    }

    // A String reference: 0 (the empty String) or a String record.
    bool string(const char* what) {
        uint32_t value;
        if (!word(value))
            return false;
        if (value != 0 && !is_string_record_inside(words_at(value), m_image.data))
            return fail(std::string("has ") + what + " that is no String inside the data block");
        return true;
    }

    // A code reference: 0 (none) or an address inside the code block. The
    // image marks no function starts (compiled leaf functions need not
    // begin with a frame), so a reference moved to another place inside
    // the code block is as undetectable as damaged code.
    bool code(const char* what) {
        uint32_t value;
        if (!word(value))
            return false;
        if (value != 0 && !m_image.code.contains(words_at(value), 1))
            return fail(std::string("has ") + what + " outside the code block");
        return true;
    }

    // A class-table index; `none_allowed` accepts -1.
    bool class_index(const char* what, bool none_allowed) {
        uint32_t value;
        if (!word(value))
            return false;
        if (value < m_classes || (none_allowed && value == kNoSuperclass))
            return true;
        return fail(std::string("names class ") + std::to_string(int32_t(value)) + " as its " +
                    what + ", outside the class table");
    }

    bool fail(std::string fault) {
        if (m_fault.empty())
            m_fault = std::move(fault);
        return false;
    }

  private:
    const uint8_t* m_at;
    uint32_t m_classes;
    const ImageRanges& m_image;
    std::string m_fault;
};

bool check_application_class(RecordWalk& in) {
    uint32_t size = 0;
    if (!in.word(size))
        return false;
    if (size > kMaxInstanceSize)
        return in.fail("gives an instance size of " + std::to_string(size) + " bytes");
    if (!in.string("a name") || !in.class_index("superclass", true))
        return false;
    uint32_t has_hooks = 0;
    if (!in.word(has_hooks))
        return false;
    if (has_hooks != 0 && (!in.code("a constructor") || !in.code("a destructor")))
        return false;
    uint32_t interface_word = 0;
    if (!in.word(interface_word))
        return false;
    bool is_interface = (interface_word & 0xFF) != 0;
    uint32_t n = 0;
    if (!in.count(n, 4, "interfaces"))
        return false;
    for (; n > 0; --n) {
        if (!in.class_index("interface", false))
            return false;
    }
    if (!in.count(n, is_interface ? 4 : 8, "methods"))
        return false;
    for (; n > 0; --n) {
        if (!in.string("a method name") || (!is_interface && !in.code("a method")))
            return false;
    }
    if (!in.count(n, 12, "event handlers"))
        return false;
    for (; n > 0; --n) {
        if (!in.string("an event name") || !in.code("an event handler") || !in.skip())
            return false;
    }
    if (!in.count(n, 8, "menu handlers"))
        return false;
    for (; n > 0; --n) {
        if (!in.string("a menu item name") || !in.code("a menu handler"))
            return false;
    }
    if (!in.count(n, 4, "virtual table entries"))
        return false;
    for (; n > 0; --n) {
        if (!in.code("a virtual table entry"))
            return false;
    }
    return true;
}

} // namespace

bool is_string_record_inside(const void* s, DataRange data) {
    if (reinterpret_cast<uintptr_t>(s) % 4 != 0 || !data.contains(s, 16))
        return false;
    auto words = static_cast<const uint32_t*>(s);
    int32_t length = int32_t(words[3]);
    const uint32_t* text = words_at(words[1]);
    return length >= 0 && data.contains(text, uint32_t(length) + 2);
}

std::string class_record_fault(const uint32_t* record, uint32_t class_count,
                               const ImageRanges& image) {
    RecordWalk in(record, class_count, image);
    uint32_t kind = 0;
    if (in.word(kind)) {
        if (kind == image_format::kBuiltinClassRecord)
            in.string("a built-in class name");
        else
            check_application_class(in);
    }
    return in.fault();
}

} // namespace rt
