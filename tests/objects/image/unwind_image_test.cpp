// The unwinder on a real application image: the fixture routines are linked
// by the image builder, loaded, bound to the runtime entries by name and
// relocated as the program does it, and then raise through the image's own
// call-site and function tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "tests/image/fixture_image.h"

using rt::Object;

namespace {

// The order of fx_routines in unwind_fixtures.S.
struct Routines {
    // Entry in the fixture image that calls the routine given first with five word arguments and
    // returns its int32 result; run() always fills all five.
    int32_t (*call)(const void*, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t);
    const void* catch_runtime;
    const void* nil;
    const void* skipped;
    const void* releases;
    const void* outer;
    const void* plain;
    // Cells in the image's data that the fixture's handlers write: the exception object a clause
    // caught, the result code of that clause, and local slots read back after unwinding, of which
    // the first two are checked.
    Object** caught;
    int32_t* caught_by;
    void** locals_after;
};

// Class indices the fixture's catch clauses name.
const char kManifest[] = R"(
[project]
entry = "fx_entry"

[[class]]
name = "RuntimeException"
builtin = true

[[class]]
name = "NilObjectException"
builtin = true

[[class]]
name = "EndException"
builtin = true

[[class]]
name = "IllegalCastException"
builtin = true
)";

class UnwindImageTest : public ::testing::Test {
  protected:
    // Runs once for the suite: loads the image, reads the project record whose 32-bit address sits
    // at byte 4 of the data block, builds the runtime classes from it and only then calls the
    // image entry for the routine table. An ASSERT failure here returns early and leaves
    // s_routines null, which SetUp then reports for every test.
    static void SetUpTestSuite() {
        s_image = new fixture::Loaded(fixture::load(FIXTURE_UNWIND, kManifest));
        const rt::ImageBlocks& blocks = rt::loaded_image();
        uint32_t record_word;
        // memcpy reads the word without depending on the alignment of the data bytes.
        std::memcpy(&record_word, blocks.data.bytes + 4, 4);
        rt::ProjectRecord project;
        std::string error;
        ASSERT_TRUE(rt::read_project_record(reinterpret_cast<const void*>(uintptr_t(record_word)),
                                            rt::image_ranges(), project, error))
            << error;
        rt::build_image_classes(project.classes.data(), int32_t(project.classes.size()));
        auto entry = reinterpret_cast<Routines* (*)()>(s_image->entry);
        s_routines = entry();
    }

    // Clears what the previous test's handler stored and takes the live-object baseline that
    // expect_caught_alone compares against.
    void SetUp() override {
        ASSERT_NE(s_routines, nullptr);
        *s_routines->caught = nullptr;
        *s_routines->caught_by = 0;
        m_live_before = RuntimeDebugObjectCount(nullptr);
    }

    template <typename... Args> static int32_t run(const void* routine, Args... args) {
        // Missing arguments are zero-filled, so run(s_routines->nil) passes five zeros; more than
        // five arguments fails to compile.
        uintptr_t a[5] = {uintptr_t(args)...};
        return s_routines->call(routine, a[0], a[1], a[2], a[3], a[4]);
    }
    static Object* make(const char* class_name) {
        return rt::new_object(rt::find_builtin_class(class_name));
    }
    // The caught exception holds only the handler's reference.
    void expect_caught_alone(const char* class_name) {
        Object* caught = *s_routines->caught;
        ASSERT_NE(caught, nullptr);
        EXPECT_EQ(rt::first_class_name(caught->cls), class_name);
        EXPECT_EQ(caught->refs, 1);
        RuntimeUnlockObject(caught);
        EXPECT_EQ(RuntimeDebugObjectCount(nullptr), m_live_before);
    }

    // Shared by every test of the suite and set once by SetUpTestSuite.
    static inline fixture::Loaded* s_image = nullptr;
    static inline Routines* s_routines = nullptr;
    int32_t m_live_before = 0;
};

TEST_F(UnwindImageTest, ACatchInTheCallerTakesTheException) {
    EXPECT_EQ(run(s_routines->catch_runtime, make("NilObjectException")), 1);
    expect_caught_alone("NilObjectException");
}

TEST_F(UnwindImageTest, NilObjectExceptionIsCaughtByARuntimeExceptionClause) {
    EXPECT_EQ(run(s_routines->nil), 2);
    expect_caught_alone("NilObjectException");
}

TEST_F(UnwindImageTest, ACatchSkippedByItsCallLetsTheCallerCatch) {
    // outer calls skipped with the exception; the clause in skipped does not take it, so the one
    // in outer does and records 9 both as the result and in caught_by.
    EXPECT_EQ(run(s_routines->outer, s_routines->skipped, make("IllegalCastException")), 9);
    EXPECT_EQ(*s_routines->caught_by, 9);
    expect_caught_alone("IllegalCastException");
}

TEST_F(UnwindImageTest, StringAndObjectArgumentsAndLocalsAreReleased) {
    rt::String* arg_s = rt::make_string("argument");
    rt::String* local_s = rt::make_string("local");
    Object* arg_o = make("NilObjectException");
    Object* local_o = make("NilObjectException");
    for (rt::String* s : {arg_s, local_s})
        RuntimeLockString(s);
    for (Object* o : {arg_o, local_o})
        RuntimeLockObject(o);
    // The baseline is retaken after the four values are made so that they count as live before the
    // run.
    m_live_before = RuntimeDebugObjectCount(nullptr);
    // Each value was locked once above, so it enters with two references; a count of 1 afterwards
    // means the unwind dropped exactly the routine's reference, and the nulled local slots show
    // its locals were cleared.
    EXPECT_EQ(run(s_routines->releases, make("EndException"), arg_s, arg_o, local_s, local_o), 6);
    expect_caught_alone("EndException");
    EXPECT_EQ(arg_s->refs, 1);
    EXPECT_EQ(local_s->refs, 1);
    EXPECT_EQ(arg_o->refs, 1);
    EXPECT_EQ(local_o->refs, 1);
    EXPECT_EQ(s_routines->locals_after[0], nullptr);
    EXPECT_EQ(s_routines->locals_after[1], nullptr);
    RuntimeUnlockString(arg_s);
    RuntimeUnlockString(local_s);
    RuntimeUnlockObject(arg_o);
    RuntimeUnlockObject(local_o);
}

TEST_F(UnwindImageTest, AnUncaughtEndExceptionReturnsToTheRaiser) {
    EXPECT_EQ(run(s_routines->plain, make("EndException")), 7);
    // No handler took it, and the live count shows the exception object was still released.
    EXPECT_EQ(RuntimeDebugObjectCount(nullptr), m_live_before);
}

} // namespace
