// Exceptions: raising through frames laid out like image code (see
// unwind_fixtures.S), catch clauses, skipped clauses, releases on the way,
// the uncaught EndException, and walks over garbage frames.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>

#include <string>
#include <type_traits>
#include <vector>

#include "image_classes.h"

using namespace objects_test;
using rt::Object;

extern "C" {
extern char fx_code_begin[], fx_code_end[], fx_catch_runtime_site[];
extern Object* fx_caught;
extern int32_t fx_caught_by;
extern void* fx_locals_after[2];
int32_t fx_raise(Object* exception);
int32_t fx_catch_runtime(Object* exception);
int32_t fx_nil();
int32_t fx_cast(Object* object);
int32_t fx_skipped(Object* exception);
int32_t fx_mismatch(Object* exception);
int32_t fx_releases(Object* exception, rt::String* s, Object* o, rt::String* local_s,
                    Object* local_o);
int32_t fx_bad_op(Object* exception);
int32_t fx_release(Object* object);
int32_t fx_outer(int32_t (*routine)(Object*), Object* exception);
int32_t fx_plain(Object* exception);
int32_t fx_garbage_frame(Object* exception, uintptr_t frame);
int32_t fx_call(const void* routine, uintptr_t a1, uintptr_t a2, uintptr_t a3, uintptr_t a4,
                uintptr_t a5);
}

namespace {

template <typename T> uintptr_t word(T value) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<uintptr_t>(value);
    else
        return reinterpret_cast<uintptr_t>(value);
}

// Calls a fixture through fx_call with up to five word arguments.
template <typename Routine, typename... Args> int32_t call(Routine routine, Args... args) {
    uintptr_t a[5] = {word(args)...};
    return fx_call(reinterpret_cast<const void*>(routine), a[0], a[1], a[2], a[3], a[4]);
}

class ExceptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        take_assertions();
        // The indices unwind_fixtures.S names.
        m_image.builtin("RuntimeException");
        m_image.builtin("NilObjectException");
        m_image.builtin("EndException");
        m_image.builtin("IllegalCastException");
        m_thing = m_image.add({.instance_size = 16, .name = "Thing"});
        m_image.build();
        rt::register_code_range(fx_code_begin, fx_code_end - fx_code_begin);
        fx_caught = nullptr;
        fx_caught_by = 0;
        m_live_before = RuntimeDebugObjectCount(nullptr);
    }
    void TearDown() override { rt::unregister_code_range(fx_code_begin); }

    static Object* make(const char* class_name) {
        return rt::new_object(rt::find_builtin_class(class_name));
    }
    // Takes the exception the handler stored: it must hold exactly the one
    // reference the handler owns; releasing it must destroy it.
    void expect_caught_alone(const char* class_name) {
        ASSERT_NE(fx_caught, nullptr);
        EXPECT_EQ(rt::first_class_name(fx_caught->cls), class_name);
        EXPECT_EQ(fx_caught->refs, 1);
        RuntimeUnlockObject(fx_caught);
        EXPECT_EQ(RuntimeDebugObjectCount(nullptr), m_live_before);
    }

    ImageClasses m_image;
    int32_t m_thing = 0;
    int32_t m_live_before = 0;
};

TEST_F(ExceptionsTest, ACallersClauseCatchesASubclass) {
    EXPECT_EQ(call(fx_catch_runtime, make("NilObjectException")), 1);
    expect_caught_alone("NilObjectException");
}

TEST_F(ExceptionsTest, NilUseIsCaughtAsRuntimeException) {
    EXPECT_EQ(call(fx_nil), 2);
    expect_caught_alone("NilObjectException");
}

TEST_F(ExceptionsTest, FailedCastRaisesIllegalCast) {
    Object* thing = RuntimeNewObject(m_thing);
    m_live_before = RuntimeDebugObjectCount(nullptr);
    EXPECT_EQ(call(fx_cast, thing), 3);
    expect_caught_alone("IllegalCastException");
    EXPECT_EQ(thing->refs, 1);
    RuntimeUnlockObject(thing);
}

TEST_F(ExceptionsTest, ClausesOfACallMarkedToSkipDoNotApply) {
    EXPECT_EQ(call(fx_outer, fx_skipped, make("NilObjectException")), 9);
    EXPECT_EQ(fx_caught_by, 9);
    expect_caught_alone("NilObjectException");
}

TEST_F(ExceptionsTest, AClauseForAnotherClassLetsTheExceptionPass) {
    EXPECT_EQ(call(fx_outer, fx_mismatch, make("NilObjectException")), 9);
    expect_caught_alone("NilObjectException");
    EXPECT_EQ(call(fx_outer, fx_mismatch, make("IllegalCastException")), 5);
    expect_caught_alone("IllegalCastException");
}

TEST_F(ExceptionsTest, ArgumentsAndLocalsAreReleasedOnTheWay) {
    rt::String* arg_s = rt::make_string("argument");
    rt::String* local_s = rt::make_string("local");
    Object* arg_o = RuntimeNewObject(m_thing);
    Object* local_o = RuntimeNewObject(m_thing);
    RuntimeLockString(arg_s);
    RuntimeLockString(local_s);
    RuntimeLockObject(arg_o);
    RuntimeLockObject(local_o);
    m_live_before = RuntimeDebugObjectCount(nullptr);

    EXPECT_EQ(call(fx_releases, make("EndException"), arg_s, arg_o, local_s, local_o), 6);
    expect_caught_alone("EndException");
    EXPECT_EQ(arg_s->refs, 1);
    EXPECT_EQ(local_s->refs, 1);
    EXPECT_EQ(arg_o->refs, 1);
    EXPECT_EQ(local_o->refs, 1);
    EXPECT_EQ(fx_locals_after[0], nullptr);
    EXPECT_EQ(fx_locals_after[1], nullptr);

    RuntimeUnlockString(arg_s);
    RuntimeUnlockString(local_s);
    RuntimeUnlockObject(arg_o);
    RuntimeUnlockObject(local_o);
}

TEST_F(ExceptionsTest, UnknownCallSiteOpShowsTheAssertionAndGoesOn) {
    EXPECT_EQ(call(fx_bad_op, make("NilObjectException")), 8);
    EXPECT_EQ(take_assertions(), std::vector<std::string>{"4 win32exception.cpp:117"});
    expect_caught_alone("NilObjectException");
}

TEST_F(ExceptionsTest, ReraisingACaughtExceptionReachesTheNextClause) {
    EXPECT_EQ(call(fx_catch_runtime, make("NilObjectException")), 1);
    Object* first = fx_caught;
    fx_caught = nullptr;
    // The handler owns `first`; it raises it again and gives its reference
    // away through the call's release, as fx_raise does.
    EXPECT_EQ(call(fx_outer, fx_raise, first), 9);
    EXPECT_EQ(fx_caught, first);
    expect_caught_alone("NilObjectException");
}

TEST_F(ExceptionsTest, UncaughtEndExceptionReturnsToTheRaiser) {
    EXPECT_EQ(call(fx_plain, make("EndException")), 7);
    EXPECT_EQ(RuntimeDebugObjectCount(nullptr), m_live_before);
}

TEST_F(ExceptionsTest, UncaughtEndExceptionFromTheRuntimeReturns) {
    rt::raise_end_exception();
    EXPECT_EQ(RuntimeDebugObjectCount(nullptr), m_live_before);
}

TEST_F(ExceptionsTest, WalksOverGarbageFramesStopSafely) {
    // A fake chain on this stack: a frame whose return address is unmapped,
    // then one that points back down, then one that points into the heap.
    volatile uintptr_t chain[8] = {};
    uintptr_t base = reinterpret_cast<uintptr_t>(&chain[0]);
    chain[0] = base + 8;   // next frame: chain[2]
    chain[1] = 0xDEADBEEF; // return address nobody can read
    chain[2] = base;       // points below itself: the walk must stop
    chain[3] = reinterpret_cast<uintptr_t>(fx_code_begin) + 1;
    std::vector<int> heap(4);
    std::vector<uintptr_t> frames = {
        0, 0x10, 0xFFFFFFF0u, reinterpret_cast<uintptr_t>(heap.data()), base, base + 2,
    };
    for (uintptr_t frame : frames) {
        EXPECT_EQ(call(fx_garbage_frame, make("EndException"), frame), 10) << std::hex << frame;
        Object* left = rt::newest_live_object(); // the raise did not release it
        ASSERT_NE(left, nullptr);
        RuntimeUnlockObject(left);
    }
    EXPECT_EQ(RuntimeDebugObjectCount(nullptr), m_live_before);
}

int g_destructor_runs = 0;
void count_destructor(Object*, rt::ClassRecord*) {
    ++g_destructor_runs;
}
void raising_destructor(Object*, rt::ClassRecord*) {
    rt::raise_nil_object();
}

TEST_F(ExceptionsTest, ACatchOutsideADestructorLeavesDestructionWorking) {
    ImageClasses image;
    image.builtin("RuntimeException"); // index 0, as the fixture's clause names it
    int32_t bad = image.add({.instance_size = 16, .name = "Bad", .destructor = raising_destructor});
    int32_t good = image.add({.instance_size = 16, .name = "Good", .destructor = count_destructor});
    image.build();
    EXPECT_EQ(call(fx_release, RuntimeNewObject(bad)), 11);
    RuntimeUnlockObject(fx_caught);
    g_destructor_runs = 0;
    RuntimeUnlockObject(RuntimeNewObject(good));
    EXPECT_EQ(g_destructor_runs, 1);
}

// A thread whose stack is the lower half of a buffer; the upper half holds a
// frame that looks valid (its return address is a call site of a function
// with a matching clause) but lies just above the thread's stack. The walk
// must stop at the stack's end instead of jumping into that frame.
TEST_F(ExceptionsTest, WalksNeverLeaveTheCurrentThreadsStack) {
    constexpr size_t kStack = 256 * 1024;
    std::vector<uintptr_t> buffer(2 * kStack / sizeof(uintptr_t));
    auto* top = reinterpret_cast<uint8_t*>(buffer.data()) + kStack;
    auto* fake = reinterpret_cast<uintptr_t*>(top + 64);
    fake[0] = reinterpret_cast<uintptr_t>(top + 128);
    fake[1] = reinterpret_cast<uintptr_t>(fx_catch_runtime_site);

    struct Run {
        uintptr_t frame;
        Object* exception;
        int32_t result;
    } run{reinterpret_cast<uintptr_t>(fake), make("EndException"), 0};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstack(&attr, buffer.data(), kStack);
    pthread_t thread;
    auto body = [](void* p) -> void* {
        auto* r = static_cast<Run*>(p);
        r->result = call(fx_garbage_frame, r->exception, r->frame);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, &run), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(run.result, 10);
    EXPECT_EQ(fx_caught, nullptr);
    EXPECT_EQ(run.exception->refs, 1);
    RuntimeUnlockObject(run.exception);
}

TEST_F(ExceptionsTest, UncaughtExceptionEndsTheProcess) {
    auto ended = [](int status) { return WIFEXITED(status); };
    EXPECT_EXIT(call(fx_plain, make("NilObjectException")), ended, "");
}

} // namespace
