#include "runtime/objects/unwind.h"

#include <pthread.h>

#include <vector>

#include "runtime/objects/fault.h"
#include "runtime/objects/object_internal.h"
#include "runtime/objects/string.h"

namespace rt {
namespace {

constexpr uint8_t kShortJump = 0xEB;
constexpr uint8_t kCallSiteMarker = 0x90;
constexpr uint8_t kEpilogue[] = {0xC9, 0xC3, 0x2F};
constexpr uintptr_t kMaxFrameStep = 4096;

enum CallSiteOp : uint8_t {
    kEndOp = 0,
    kReleaseStringArg = 1,
    kReleaseObjectArg = 2,
    kSkipCatches = 7
};
enum FunctionOp : uint8_t { kCatch = 4, kReleaseStringLocal = 5, kReleaseObjectLocal = 6 };

struct CodeRange {
    uintptr_t begin;
    uintptr_t end;
};

std::vector<CodeRange>& code_ranges() {
    static std::vector<CodeRange> ranges;
    return ranges;
}

const CodeRange* range_holding(uintptr_t address, uintptr_t bytes) {
    for (const CodeRange& range : code_ranges()) {
        if (address >= range.begin && address < range.end && range.end - address >= bytes)
            return &range;
    }
    return nullptr;
}

// The part of this thread's stack that holds live frames: from the walker's
// own frame up to the top of the stack.
struct StackWindow {
    uintptr_t low;
    uintptr_t high;

    bool holds(uintptr_t address, uintptr_t bytes) const {
        return address >= low && address <= high && high - address >= bytes;
    }
};

uintptr_t stack_top() {
    thread_local uintptr_t top = [] {
        pthread_attr_t attr;
        void* base = nullptr;
        size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstack(&attr, &base, &size);
            pthread_attr_destroy(&attr);
        }
        return reinterpret_cast<uintptr_t>(base) + size;
    }();
    return top;
}

uint32_t read_word(uintptr_t address) {
    return *reinterpret_cast<const uint32_t*>(address);
}

uint16_t big_endian16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

uint32_t big_endian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Releases the String or object held in the stack slot at `slot` and clears
// the slot. Slots outside the live stack are left alone.
void release_slot(const StackWindow& stack, uintptr_t slot, bool is_string) {
    if (!stack.holds(slot, 4))
        return;
    void** cell = reinterpret_cast<void**>(slot);
    void* value = *cell;
    *cell = nullptr;
    if (is_string)
        RuntimeUnlockString(static_cast<String*>(value));
    else
        RuntimeUnlockObject(static_cast<Object*>(value));
}

// True when `candidate` is a live exception object: the only thing an
// exception slot may be trusted to hold.
bool is_live_exception(const Object* candidate) {
    if (!candidate)
        return false;
    for (const Object* o = newest_live_object(); o; o = o->next) {
        if (o == candidate)
            return class_inherits(o->cls, runtime_exception_class());
    }
    return false;
}

// Empties the exception slot of the function whose frame is `frame`,
// releasing the exception it held.
void clear_exception_slot(const StackWindow& stack, uintptr_t frame) {
    uintptr_t slot = frame - 4;
    if (!stack.holds(slot, 4))
        return;
    Object** cell = reinterpret_cast<Object**>(slot);
    Object* held = *cell;
    *cell = nullptr;
    if (is_live_exception(held))
        RuntimeUnlockObject(held);
}

// Runs the call-site table at return address `ret` for the callee frame
// `callee`. Returns the first byte behind the table.
const uint8_t* run_call_site_table(const CodeRange& range, uintptr_t ret, uintptr_t callee,
                                   const StackWindow& stack, bool& skip) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(ret);
    const uint8_t* end = p + 2 + p[1];
    const uint8_t* limit = reinterpret_cast<const uint8_t*>(range.end);
    if (end > limit)
        end = limit;
    for (const uint8_t* op = p + 3; op + 2 <= end; op += 2) {
        uint8_t code = op[1];
        if (code == kEndOp)
            return end;
        if (code == kReleaseStringArg || code == kReleaseObjectArg) {
            if (op + 4 > end)
                return end;
            op += 2;
            release_slot(stack, callee + 8 + op[1], code == kReleaseStringArg);
        } else if (code == kSkipCatches) {
            skip = true;
        } else {
            runtime_assertion(4, "win32exception.cpp", 117);
        }
    }
    return end;
}

// The function table that follows the first epilogue marker at or after
// `from`, or nullptr when the code range ends first.
const uint8_t* find_function_table(const CodeRange& range, const uint8_t* from) {
    const uint8_t* limit = reinterpret_cast<const uint8_t*>(range.end);
    for (const uint8_t* p = from; p + sizeof(kEpilogue) <= limit; ++p) {
        if (p[0] == kEpilogue[0] && p[1] == kEpilogue[1] && p[2] == kEpilogue[2])
            return p + sizeof(kEpilogue);
    }
    return nullptr;
}

// Hands the exception to the catch handler at `handler` in the function
// whose frame is `frame`.
[[noreturn]] void enter_handler(Object* exception, const StackWindow& stack, uintptr_t frame,
                                uintptr_t handler) {
    clear_exception_slot(stack, frame);
    *reinterpret_cast<Object**>(frame - 4) = exception; // the walk's reference moves here
    abandon_destruction_pass(frame);
    rt_unwind_jump(frame, handler);
}

// Runs the function table of the caller whose frame is `frame`: releases
// locals and takes the first catch clause that matches (unless `skip`).
void run_function_table(const CodeRange& range, const uint8_t* p, uintptr_t frame,
                        const StackWindow& stack, Object* exception, bool skip) {
    const uint8_t* limit = reinterpret_cast<const uint8_t*>(range.end);
    while (p < limit) {
        uint8_t op = *p++;
        if (op == kEndOp) {
            clear_exception_slot(stack, frame);
            return;
        }
        if (op == kCatch) {
            if (limit - p < 6)
                return;
            uint16_t index = big_endian16(p);
            uintptr_t handler =
                reinterpret_cast<uintptr_t>(p + 2) + static_cast<int32_t>(big_endian32(p + 2));
            p += 6;
            if (!skip && range_holding(handler, 1) && RuntimeObjectIsa(exception, index))
                enter_handler(exception, stack, frame, handler);
        } else if (op == kReleaseStringLocal || op == kReleaseObjectLocal) {
            if (limit - p < 2)
                return;
            int16_t offset = static_cast<int16_t>(big_endian16(p));
            p += 2;
            release_slot(stack, frame + offset, op == kReleaseStringLocal);
        }
    }
}

bool has_call_site_table(uintptr_t ret) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(ret);
    return p[0] == kShortJump && p[2] == kCallSiteMarker;
}

} // namespace

void register_code_range(const void* begin, size_t size) {
    uintptr_t start = reinterpret_cast<uintptr_t>(begin);
    unregister_code_range(begin);
    code_ranges().push_back({start, start + size});
}

void unregister_code_range(const void* begin) {
    std::vector<CodeRange>& ranges = code_ranges();
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].begin == reinterpret_cast<uintptr_t>(begin)) {
            ranges.erase(ranges.begin() + i);
            return;
        }
    }
}

// Each step looks at one call: the callee's frame F, the return address R
// inside the caller and the caller's frame C. Tables are only read at return
// addresses inside registered image code; frames are only read inside the
// live part of this thread's stack, so a garbage frame ends the walk.
void unwind(Object* exception, uintptr_t frame) {
    StackWindow stack{reinterpret_cast<uintptr_t>(__builtin_frame_address(0)), stack_top()};
    uintptr_t callee = frame;
    while (stack.holds(callee, 8) && callee % 4 == 0) {
        uintptr_t ret = read_word(callee + 4);
        uintptr_t caller = read_word(callee);
        const CodeRange* range = range_holding(ret, 3);
        if (range && has_call_site_table(ret)) {
            bool skip = false;
            const uint8_t* after = run_call_site_table(*range, ret, callee, stack, skip);
            const uint8_t* table = find_function_table(*range, after);
            if (table && caller % 4 == 0 && stack.holds(caller, 8))
                run_function_table(*range, table, caller, stack, exception, skip);
        }
        if (caller <= callee || caller - callee > kMaxFrameStep)
            return;
        callee = caller;
    }
}

} // namespace rt
