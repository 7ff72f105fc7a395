// What arrays of Strings and objects hold: one reference per stored
// element, given up when the element is overwritten, removed, cut off by a
// redim or disposed of; and redim itself.
#include "array_test_support.h"

namespace {

using array_test::ArrayTest;
using array_test::take_text;
using rt::Array;

using ArrayOwnershipTest = ArrayTest;

// Each make_text string starts with one reference held by the test. Storing a twice raises it to
// 3. Overwriting slot 1 with b moves one reference from a (to 2) to b (to 2). A read hands out a
// further reference that the caller must unlock. Storing null releases a's last stored reference,
// leaving 1.
TEST_F(ArrayOwnershipTest, StoredStringsHoldOneReferenceUntilOverwritten) {
    Array* array = make_array({5});
    rt::String* a = make_text("alpha");
    rt::String* b = make_text("beta");
    RuntimeDirectWriteStringArray(array, 0, a);
    RuntimeDirectWriteStringArray(array, 1, a);
    EXPECT_EQ(a->refs, 3);
    RuntimeDirectWriteStringArray(array, 1, b);
    EXPECT_EQ(a->refs, 2);
    EXPECT_EQ(b->refs, 2);
    // Writing the value already there must not free it on the way.
    RuntimeDirectWriteStringArray(array, 1, b);
    EXPECT_EQ(b->refs, 2);
    rt::String* read = RuntimeDirectReadStringArray(array, 1);
    EXPECT_EQ(read, b);
    EXPECT_EQ(b->refs, 3);
    RuntimeUnlockString(read);
    RuntimeDirectWriteStringArray(array, 0, nullptr);
    EXPECT_EQ(a->refs, 1);
    EXPECT_EQ(RuntimeDirectReadStringArray(array, 0), nullptr);
}

// The only reference left to a String is the array's: it must stay valid
// while it is stored, through being written again over itself.
TEST_F(ArrayOwnershipTest, AStringOnlyTheArrayHoldsSurvivesBeingWrittenOverItself) {
    // With bound 2, index 2 is the last element. After both unlocks the array holds the only
    // reference, and again is a pointer the test does not own. Writing it back over its own slot
    // must still leave the text readable.
    Array* array = make_array({2});
    rt::String* s = rt::make_string("only here");
    RuntimeDirectWriteStringArray(array, 2, s);
    RuntimeUnlockString(s);
    rt::String* again = RuntimeDirectReadStringArray(array, 2);
    RuntimeUnlockString(again);
    RuntimeDirectWriteStringArray(array, 2, again);
    EXPECT_EQ(take_text(RuntimeDirectReadStringArray(array, 2)), "only here");
}

// A 4x4 object array. Every element access begins with its own start call. The list array from
// make_array({-1}) is another holder, which is why y already counts 2 before it is stored in the
// grid.
TEST_F(ArrayOwnershipTest, ObjectsFollowTheSameRules) {
    Array* array = make_array({3, 3});
    rt::Object* x = make_object();
    rt::Object* y = make_object();
    RuntimeArrayStartWriteAccess(array, 1);
    RuntimeWriteObjectArray(array, 2, x);
    RuntimeObjectArrayAppend(make_array({-1}), y);
    EXPECT_EQ(x->refs, 2);
    EXPECT_EQ(y->refs, 2);
    RuntimeArrayStartWriteAccess(array, 1);
    RuntimeWriteObjectArray(array, 2, y);
    EXPECT_EQ(x->refs, 1);
    EXPECT_EQ(y->refs, 3);
    RuntimeArrayStartReadAccess(array, 1);
    rt::Object* read = RuntimeReadObjectArray(array, 2);
    EXPECT_EQ(read, y);
    EXPECT_EQ(y->refs, 4);
    RuntimeUnlockObject(read);
}

// Trace: append a, append b, insert c at 0 gives [c, a, b]. Removing index 2 drops b and removing
// index 0 drops c, leaving [a] with bound 0. Storing o twice counts twice (3), and both removes
// bring it back to 1 with the list empty at bound -1.
TEST_F(ArrayOwnershipTest, ListOperationsTakeAndGiveUpReferences) {
    Array* array = make_array({-1});
    rt::String* a = make_text("a");
    rt::String* b = make_text("b");
    rt::String* c = make_text("c");
    RuntimeStringArrayAppend(array, a);
    RuntimeStringArrayAppend(array, b);
    RuntimeStringArrayInsert(array, 0, c);
    EXPECT_EQ(a->refs, 2);
    EXPECT_EQ(b->refs, 2);
    EXPECT_EQ(c->refs, 2);
    RuntimeStringArrayRemove(array, 2); // the last element
    EXPECT_EQ(b->refs, 1);
    RuntimeStringArrayRemove(array, 0);
    EXPECT_EQ(c->refs, 1);
    EXPECT_EQ(RuntimeUBound(array), 0);
    EXPECT_EQ(take_text(RuntimeDirectReadStringArray(array, 0)), "a");

    rt::Object* o = make_object();
    Array* objects = make_array({-1});
    RuntimeObjectArrayAppend(objects, o);
    RuntimeObjectArrayInsert(objects, 0, o);
    EXPECT_EQ(o->refs, 3);
    RuntimeObjectArrayRemove(objects, 1);
    RuntimeObjectArrayRemove(objects, 0);
    EXPECT_EQ(o->refs, 1);
    EXPECT_EQ(RuntimeUBound(objects), -1);
}

// Dispose releases exactly one reference per stored element, at every
// depth, whichever dispose entry is called.
TEST_F(ArrayOwnershipTest, DisposingDropsOneReferencePerStoredElement) {
    // bounds lists each dimension's upper bound, with every lower bound 0. dispose is the entry
    // under test.
    struct Case {
        const char* name;
        std::initializer_list<int32_t> bounds;
        void (*dispose)(Array*);
    };
    const Case cases[] = {
        {"1-D strings", {9}, &RuntimeDisposeStringArray},
        {"2-D strings", {4, 4}, &RuntimeDisposeStringArray},
        {"3-D strings", {2, 3, 4}, &RuntimeDisposeStringArray},
        {"3-D strings through the int entry", {2, 3, 4}, &RuntimeDisposeIntArray},
    };
    // Five stores: n = 0, 2, 4 store s and n = 1, 3 store t, giving 3 + 1 and 2 + 1 references.
    // The places are distinct in every case. For bounds {2, 3, 4} they are (0,0,0), (1,1,1),
    // (2,0,2), (0,1,3) and (1,0,4), so no store overwrites another.
    for (const Case& c : cases) {
        rt::String* s = make_text("shared");
        rt::String* t = make_text("other");
        Array* array = RuntimeCreateArray();
        for (int32_t upper : c.bounds)
            RuntimeArrayCreateAddIndex(array, 0, upper);
        int dims = int(c.bounds.size());
        for (int n = 0; n < 5; ++n) {
            rt::String* value = n % 2 ? t : s;
            if (dims == 1) {
                RuntimeDirectWriteStringArray(array, n * 2, value);
                continue;
            }
            RuntimeArrayStartWriteAccess(array, n % 3);
            // Every dimension between the first and the last gets index n % 2, within every middle
            // bound used here.
            for (int d = 2; d < dims; ++d)
                RuntimeArrayAddWriteIndex(array, n % 2);
            RuntimeWriteStringArray(array, n, value);
        }
        EXPECT_EQ(s->refs, 4) << c.name;
        EXPECT_EQ(t->refs, 3) << c.name;
        // The last case shows that the int dispose entry also releases the Strings a string array
        // holds.
        c.dispose(array);
        EXPECT_EQ(s->refs, 1) << c.name;
        EXPECT_EQ(t->refs, 1) << c.name;
    }
    // In a 4x4 array the writes go to (0,3), (1,2), (2,1) and (3,0), one per row. The four row
    // vectors each hold o once, so the count is 1 + 4 = 5.
    rt::Object* o = make_object();
    Array* objects = RuntimeCreateArray();
    RuntimeArrayCreateAddIndex(objects, 0, 3);
    RuntimeArrayCreateAddIndex(objects, 0, 3);
    for (int i = 0; i < 4; ++i) {
        RuntimeArrayStartWriteAccess(objects, i);
        RuntimeWriteObjectArray(objects, 3 - i, o);
    }
    EXPECT_EQ(o->refs, 5);
    RuntimeDisposeObjectArray(objects);
    EXPECT_EQ(o->refs, 1);
    EXPECT_TRUE(quiet());
}

// Four rows times k in {0, 3, 6, 9} make 16 stores plus the test's own reference: 17. Cutting
// dimension 2 to bound 4 keeps two per row (9). Reading column 5, now past the bound, reports once
// in each of the four rows.
TEST_F(ArrayOwnershipTest, RedimCutsEveryVectorOfItsDimensionAndReleasesWhatIsCutOff) {
    Array* array = make_array({3, 9});
    rt::String* s = make_text("cell");
    for (int i = 0; i <= 3; ++i)
        for (int k = 0; k <= 9; k += 3) {
            RuntimeArrayStartWriteAccess(array, i);
            RuntimeWriteStringArray(array, k, s);
        }
    EXPECT_EQ(s->refs, 17);
    RuntimeRedimStringArrayLevel(array, 2, 4); // keeps k = 0 and 3 in each row
    EXPECT_EQ(s->refs, 9);
    for (int i = 0; i <= 3; ++i) {
        RuntimeArrayStartReadAccess(array, i);
        EXPECT_EQ(take_text(RuntimeReadStringArray(array, 3)), "cell");
        RuntimeArrayStartReadAccess(array, i);
        RuntimeReadStringArray(array, 5);
    }
    EXPECT_EQ(out_of_bounds(), 4);
    clear_reports();

    // Cutting dimension 1 to bound 1 keeps rows 0 and 1 with two stores each: 1 + 4 = 5.
    RuntimeRedimStringArrayLevel(array, 1, 1); // drops rows 2 and 3
    EXPECT_EQ(s->refs, 5);
    EXPECT_EQ(RuntimeUBound(array), 1);
    // Growing again is lazy and shows nothing of what was cut off.
    RuntimeRedimStringArrayLevel(array, 1, 3);
    RuntimeRedimStringArrayLevel(array, 2, 9);
    RuntimeArrayStartReadAccess(array, 3);
    EXPECT_EQ(RuntimeReadStringArray(array, 3), nullptr);
    RuntimeArrayStartReadAccess(array, 1);
    EXPECT_EQ(RuntimeReadStringArray(array, 6), nullptr);
    EXPECT_TRUE(quiet());
}

// Six stores give o 7 references, and kept is min(upper + 1, 6). For example, upper 2 keeps
// indices 0..2, and upper 7 grows without releasing anything. The append afterwards always lands
// at upper + 1, including 0 after emptying to -1.
TEST_F(ArrayOwnershipTest, RedimOfOneDimensionKeepsWhatFitsAndReleasesTheRest) {
    // Six stored objects, then a new upper bound: what lies beyond it goes.
    const std::pair<int32_t, int32_t> cases[] = {{5, 6}, {7, 6}, {4, 5}, {2, 3}, {0, 1}, {-1, 0}};
    for (auto [upper, kept] : cases) {
        Array* array = make_array({5});
        rt::Object* o = make_object();
        for (int i = 0; i <= 5; ++i)
            RuntimeDirectWriteObjectArray(array, i, o);
        RuntimeRedimObjectArrayLevel(array, 1, upper);
        EXPECT_EQ(o->refs, 1 + kept) << upper;
        EXPECT_EQ(RuntimeUBound(array), upper);
        RuntimeObjectArrayAppend(array, o);
        EXPECT_EQ(RuntimeUBound(array), upper + 1);
    }

    // The int redim entry works on an array of doubles too. After cutting to 4 and growing to 9,
    // indices 5..9 read 0.0 rather than their old values.
    Array* numbers = make_array({9});
    for (int i = 0; i <= 9; ++i)
        RuntimeDirectWriteDoubleArray(numbers, i, i + 0.5);
    RuntimeRedimIntArrayLevel(numbers, 1, 4);
    RuntimeRedimIntArrayLevel(numbers, 1, 9);
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(RuntimeDirectReadDoubleArray(numbers, i), i <= 4 ? i + 0.5 : 0.0) << i;
    EXPECT_TRUE(quiet());
}

// In a 2-D array only dimensions 1 and 2 exist, so 0, 3 and -1 are refused. Upper bounds below -1,
// the empty bound, are refused as well. Each refusal gives one out-of-bounds report, and the
// element at (3,3) and the bound survive all of them.
TEST_F(ArrayOwnershipTest, RedimOfAMissingDimensionOrBelowEmptyIsRefused) {
    Array* array = make_array({3, 3});
    RuntimeArrayStartWriteAccess(array, 3);
    RuntimeWriteIntArray(array, 3, 8);
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {3, 1}, {-1, 1}, {1, -2}, {2, INT32_MIN}};
    for (auto [dimension, upper] : cases) {
        clear_reports();
        RuntimeRedimIntArrayLevel(array, dimension, upper);
        EXPECT_EQ(out_of_bounds(), 1) << dimension << " " << upper;
    }
    clear_reports();
    EXPECT_EQ(RuntimeUBound(array), 3);
    RuntimeArrayStartReadAccess(array, 3);
    EXPECT_EQ(RuntimeReadIntArray(array, 3), 8);
    EXPECT_TRUE(quiet());
}

// A stepwise access is over once a redim changed the array: its vector may
// be gone.
TEST_F(ArrayOwnershipTest, RedimEndsAStepwiseAccessInProgress) {
    // The read started on row 2, then redim cut dimension 1 to bound 0, removing that row.
    // Finishing the read gives 0 and an out-of-bounds report.
    Array* array = make_array({3, 3});
    RuntimeArrayStartWriteAccess(array, 2);
    RuntimeWriteIntArray(array, 1, 5);
    RuntimeArrayStartReadAccess(array, 2);
    RuntimeRedimIntArrayLevel(array, 1, 0);
    EXPECT_EQ(RuntimeReadIntArray(array, 1), 0);
    EXPECT_EQ(out_of_bounds(), 1);
}

} // namespace
