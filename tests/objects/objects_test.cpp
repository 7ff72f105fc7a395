// Objects: creation, reference counts, the destruction pass, fields and the
// debugging entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_classes.h"

using namespace objects_test;
using rt::ClassRecord;
using rt::Object;

namespace {

// Hook calls in order, each as "what class refs"; SetUp clears it.
std::vector<std::string> g_log;

// The count is read while the hook runs, so "delete Leaf 1" shows a count of 1 during destruction.
void log_hook(const char* what, Object* object, ClassRecord* cls) {
    g_log.push_back(std::string(what) + " " + std::string(cls->name) + " " +
                    std::to_string(object->refs));
}
void construct(Object* o, ClassRecord* c) {
    log_hook("new", o, c);
}
void destruct(Object* o, ClassRecord* c) {
    log_hook("delete", o, c);
}

// The destructor of a "holder": releases the object in its first field and
// logs when it is done, so the test sees whether that release recursed.
void release_first_field(Object* o, ClassRecord* c) {
    // The field is nulled after the release so the holder keeps no pointer to a freed object; had
    // the release recursed, the released object's own log lines would appear between begin and
    // end.
    Object*& field = reinterpret_cast<Object**>(o)[4];
    log_hook("begin", o, c);
    RuntimeUnlockObject(field);
    field = nullptr;
    log_hook("end", o, c);
}

int32_t live_count() {
    // A null argument leaves no object out of the count.
    return RuntimeDebugObjectCount(nullptr);
}

class ObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Drains dialogs from earlier tests, and starts the headless platform on first use, so
        // each test sees only its own.
        take_assertions();
        g_log.clear();
    }
};

TEST_F(ObjectsTest, LockAndUnlockAcceptNil) {
    EXPECT_EQ(RuntimeLockObject(nullptr), nullptr);
    RuntimeUnlockObject(nullptr);
    EXPECT_TRUE(take_assertions().empty());
}

TEST_F(ObjectsTest, NewObjectIsZeroedCountedAndNewestLive) {
    ImageClasses image;
    int32_t k = image.add({.instance_size = 30, .name = "Thing"});
    image.build();
    Object* o = RuntimeNewObject(k);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->refs, 1);
    // The object points at the runtime class built for index k.
    EXPECT_EQ(o->cls, rt::image_class(k));
    EXPECT_EQ(rt::newest_live_object(), o);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(o);
    for (int i = 16; i < 32; ++i) // 30 bytes round up to 32
        EXPECT_EQ(bytes[i], 0) << "byte " << i;
    // Lock returns its argument; the two unlocks then drop the count from 2 to 0.
    EXPECT_EQ(RuntimeLockObject(o), o);
    EXPECT_EQ(o->refs, 2);
    RuntimeUnlockObject(o);
    RuntimeUnlockObject(o);
}

TEST_F(ObjectsTest, ConstructorsRunRootFirstAndDestructorsMostDerivedFirst) {
    ImageClasses image;
    int32_t base = image.add(
        {.instance_size = 20, .name = "Base", .constructor = construct, .destructor = destruct});
    // Middle has no hooks and so logs nothing, though it sits between Base and Leaf.
    int32_t middle = image.add({.instance_size = 20, .name = "Middle", .super = base});
    int32_t leaf = image.add({.instance_size = 24,
                              .name = "Leaf",
                              .super = middle,
                              .constructor = construct,
                              .destructor = destruct});
    image.build();
    int32_t before = live_count();
    Object* o = RuntimeNewObject(leaf);
    EXPECT_EQ(live_count(), before + 1);
    RuntimeUnlockObject(o);
    EXPECT_EQ(live_count(), before);
    std::vector<std::string> expected{"new Base 1", "new Leaf 1", "delete Leaf 1", "delete Base 1"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(ObjectsTest, ObjectsReleasedByADestructorDieAfterItReturns) {
    ImageClasses image;
    int32_t holder =
        image.add({.instance_size = 20, .name = "Holder", .destructor = release_first_field});
    int32_t leaf = image.add({.instance_size = 16, .name = "Leaf", .destructor = destruct});
    image.build();
    Object* outer = RuntimeNewObject(holder);
    // The Leaf's only reference moves into the holder's field.
    reinterpret_cast<Object**>(outer)[4] = RuntimeNewObject(leaf);
    RuntimeUnlockObject(outer);
    // The count stays at 1 while an object is pending destruction.
    std::vector<std::string> expected{"begin Holder 1", "end Holder 1", "delete Leaf 1"};
    // "delete Leaf" comes after "end Holder", so the release made inside Holder's destructor
    // waited until that destructor returned.
    EXPECT_EQ(g_log, expected);
}

TEST_F(ObjectsTest, DestroyingALongChainDoesNotRecurse) {
    ImageClasses image;
    int32_t link =
        image.add({.instance_size = 20, .name = "Link", .destructor = release_first_field});
    image.build();
    int32_t before = live_count();
    Object* head = nullptr;
    const int kLength = 200000; // far deeper than a recursive release could go
    for (int i = 0; i < kLength; ++i) {
        // Each new link holds the previous head, so releasing the last one releases all of them in
        // turn.
        Object* o = RuntimeNewObject(link);
        reinterpret_cast<Object**>(o)[4] = head;
        head = o;
    }
    EXPECT_EQ(live_count(), before + kLength);
    RuntimeUnlockObject(head);
    EXPECT_EQ(live_count(), before);
    // Each link's destructor logs begin and end once.
    EXPECT_EQ(g_log.size(), 2u * kLength);
}

TEST_F(ObjectsTest, UnlockWithAnInvalidCountIsRefused) {
    ImageClasses image;
    int32_t k = image.add({.instance_size = 16, .name = "Thing", .destructor = destruct});
    image.build();
    Object* o = RuntimeNewObject(k);
    // Zero, minus one and a large negative count are each refused: the count stays, one "4
    // objects.cpp:462" dialog is shown and the destructor does not run.
    for (int32_t bad : {0, -1, static_cast<int32_t>(0xD0000001u)}) {
        o->refs = bad;
        RuntimeUnlockObject(o);
        EXPECT_EQ(o->refs, bad);
        EXPECT_EQ(take_assertions(), std::vector<std::string>{"4 objects.cpp:462"}) << bad;
    }
    EXPECT_TRUE(g_log.empty());
    // Once the count is valid again, the unlock frees the object and the destructor logs once.
    o->refs = 1;
    RuntimeUnlockObject(o);
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(ObjectsTest, NewObjectWithABadIndexShowsTheAssertion) {
    ImageClasses image;
    image.add({.instance_size = 16, .name = "Thing"});
    image.build();
    int32_t before = live_count();
    // Only index 0 exists in this table, so 1 is one past the end; each bad index yields null, one
    // dialog and no new object.
    for (int32_t index : {-1, 1, 1000}) {
        EXPECT_EQ(RuntimeNewObject(index), nullptr);
        EXPECT_EQ(take_assertions(), std::vector<std::string>{"4 RuntimeMain.cpp:1161"}) << index;
    }
    EXPECT_EQ(live_count(), before);
}

TEST_F(ObjectsTest, ObjSetterKeepsCountsRight) {
    ImageClasses image;
    int32_t k = image.add({.instance_size = 24, .name = "Thing", .destructor = destruct});
    image.build();
    Object* owner = RuntimeNewObject(k);
    Object* a = RuntimeNewObject(k);
    Object* b = RuntimeNewObject(k);
    // The field at offset 16 takes its own reference.
    objSetter(owner, 16, a);
    EXPECT_EQ(a->refs, 2);
    objSetter(owner, 16, a); // storing what the field holds must not destroy it
    EXPECT_EQ(a->refs, 2);
    // The getter hands out a new reference, which the caller releases.
    Object* got = objGetter(owner, 16);
    EXPECT_EQ(got, a);
    EXPECT_EQ(a->refs, 3);
    RuntimeUnlockObject(got);
    objSetter(owner, 20, b);
    // Clearing the field releases its reference, leaving a with the one from RuntimeNewObject.
    objSetter(owner, 16, nullptr);
    EXPECT_EQ(a->refs, 1);
    RuntimeUnlockObject(a);
    RuntimeUnlockObject(b);
    // b keeps the reference held by the field at offset 20, which stays set.
    EXPECT_EQ(b->refs, 1);
    g_log.clear();
    RuntimeUnlockObject(owner); // its destructor does not release fields
    EXPECT_EQ(g_log.size(), 1u);
    EXPECT_TRUE(take_assertions().empty());
}

TEST_F(ObjectsTest, ObjectFieldAccessOutsideTheInstanceIsRefused) {
    ImageClasses image;
    int32_t k = image.add({.instance_size = 20, .name = "Thing"});
    image.build();
    Object* owner = RuntimeNewObject(k);
    Object* value = RuntimeNewObject(k);
    // 0 and 12 come before the first field at 16, 20 is the end of the 20-byte instance, and -4
    // and 1 << 20 lie outside; the setter and the getter each show one dialog per offset.
    for (int32_t offset : {0, 12, 20, -4, 1 << 20}) {
        objSetter(owner, offset, value);
        EXPECT_EQ(objGetter(owner, offset), nullptr);
        EXPECT_EQ(take_assertions().size(), 2u) << offset;
    }
    // value was never stored, so it holds only its own reference.
    EXPECT_EQ(value->refs, 1);
    EXPECT_EQ(owner->refs, 1);
    RuntimeUnlockObject(value);
    RuntimeUnlockObject(owner);
}

TEST_F(ObjectsTest, DebugEntriesSkipOnlyTheArgument) {
    ImageClasses image;
    int32_t named = image.add({.instance_size = 16, .name = "Named"});
    int32_t anonymous = image.add({.instance_size = 16, .name = nullptr, .super = named});
    image.build();
    Object* first = RuntimeNewObject(named);
    Object* second = RuntimeNewObject(anonymous);
    RuntimeLockObject(second);
    int32_t all = RuntimeDebugObjectCount(nullptr);
    // Leaving out either object lowers the count by one.
    EXPECT_EQ(RuntimeDebugObjectCount(second), all - 1);
    EXPECT_EQ(RuntimeDebugObjectCount(first), all - 1);

    // Counting from the newest: with `second` as argument, entry 0 is `first`.
    EXPECT_EQ(RuntimeDebugObjectRefs(nullptr, 0), 2);
    // With second left out, entry 0 is first, which was never locked.
    EXPECT_EQ(RuntimeDebugObjectRefs(second, 0), 1);
    EXPECT_NE(RuntimeDebugObjectID(nullptr, 0), RuntimeDebugObjectID(nullptr, 1));
    // Both name first: entry 1 from the newest, and entry 0 once second is skipped.
    EXPECT_EQ(RuntimeDebugObjectID(second, 0), RuntimeDebugObjectID(nullptr, 1));
    rt::String* name = RuntimeDebugObjectClass(nullptr, 0); // anonymous: the named parent
    EXPECT_EQ(rt::string_view_of(name), "Named");
    // The class name comes back as a String reference that the caller releases.
    RuntimeUnlockString(name);
    // Index all is one past the last entry and gives 0; a negative index gives null.
    EXPECT_EQ(RuntimeDebugObjectRefs(nullptr, all), 0);
    EXPECT_EQ(RuntimeDebugObjectClass(nullptr, -1), nullptr);

    // second was locked once beyond its creation, so it takes two unlocks.
    RuntimeUnlockObject(second);
    RuntimeUnlockObject(second);
    RuntimeUnlockObject(first);
}

TEST_F(ObjectsTest, MemoryUsedFollowsObjectsInWholeWords) {
    ImageClasses image;
    int32_t k = image.add({.instance_size = 26, .name = "Thing"});
    image.build();
    int32_t before = RuntimeDebugMemoryUsed();
    Object* o = RuntimeNewObject(k);
    // 26 bytes are counted as 28, the next multiple of 4.
    EXPECT_EQ(RuntimeDebugMemoryUsed(), before + 28);
    RuntimeUnlockObject(o);
    EXPECT_EQ(RuntimeDebugMemoryUsed(), before);
}

} // namespace
