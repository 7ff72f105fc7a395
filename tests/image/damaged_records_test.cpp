// Damaged class records, project records and String records of a loaded
// image: the project record reader refuses each with a message that names
// what is wrong, RuntimeInit and RuntimeMsgBox end the program with it, and
// what the reader accepts builds classes without reading past the blocks.
#include "fixture_image.h"
#include "runtime/core/core.h"
#include "runtime/image/image_words.h"
#include "runtime/objects/objects.h"

#include <gtest/gtest.h>

namespace {

// Class 3 ("Full") uses every part of a class record, one entry each.
const char kManifest[] = R"(
[project]
entry = "fixture_main"

[settings]
title = "Records"

[[class]]
name = "Application"
builtin = true

[[class]]
name = "Shape"
interface = true
methods = [{ name = "draw" }]

[[class]]
name = "Base"
size = 20

[[class]]
name = "Full"
super = "Base"
size = 24
constructor = "MainRoutines_Constructor"
destructor = "MainRoutines_Constructor"
implements = ["Shape"]
methods = [{ name = "draw", code = "TestApp_NewDocument" }]
events = [{ name = "Open", code = "TestApp_Open", key = 5 }]
menu_handlers = [{ name = "FileQuit", code = "TestApp_OpenDocument" }]
vtable = ["TestApp_Open"]

[[class]]
name = "TestApp"
super = "Application"
size = 28

[[item]]
kind = "settings"

[[item]]
kind = "module"
class = "Full"
variable = "g_module_instance"
)";

// Index of "Full" in the class table, which follows the manifest's [[class]] order: Application 0,
// Shape 1, Base 2, Full 3, TestApp 4, so error messages call it "class 3".
constexpr int kFull = 3;

// The words of class 3, in record order.
enum FullWord {
    // Each enumerator is a word offset from the start of the record; because Full has exactly one
    // entry per part, each count is followed directly by its single entry, e.g. kMethodCount 10,
    // then its name at 11 and code at 12.
    kKind,
    kSize,
    kName,
    kSuper,
    kHasHooks,
    kConstructor,
    kDestructor,
    kIsInterface,
    kInterfaceCount,
    kInterface,
    kMethodCount,
    kMethodName,
    kMethodCode,
    kEventCount,
    kEventName,
    kEventCode,
    kEventKey,
    kMenuCount,
    kMenuName,
    kMenuCode,
    kVirtualCount,
    kVirtualEntry,
};

// Loads the fixture image once per suite and lets tests change single words of its live data
// block; with_word undoes each change, so the next test sees the image unchanged.
class DamagedRecords : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_image = new fixture::Loaded(fixture::load(FIXTURE_RUNTIME_INIT, kManifest));
    }

    // The loaded data block; its word at byte offset 4 holds the address of the project record.
    static uint8_t* data() { return s_image->blocks.data.bytes; }
    // Turns that stored address into a word pointer; const is cast away because the tests write
    // these words.
    static uint32_t* project_record() {
        return const_cast<uint32_t*>(rt::words_at(rt::read_word(data() + 4)));
    }
    // Word 0 of the project record is the class count, and the class table of that many addresses
    // follows it.
    static uint32_t* class_table() { return project_record() + 1; }
    static uint32_t* full_record() {
        return const_cast<uint32_t*>(rt::words_at(rt::read_word(class_table() + kFull)));
    }
    // The item table starts right after the class table; its word 0 is the item count, so items
    // are numbered from 1 (1 the settings item, 2 the module).
    static uint32_t* item_table() { return class_table() + rt::read_word(project_record()); }
    static uint32_t* item(int number) {
        return const_cast<uint32_t*>(rt::words_at(rt::read_word(item_table() + number)));
    }

    // Reads the project record; the error message, "" when it is accepted.
    static std::string read(rt::ProjectRecord* out = nullptr) {
        rt::ProjectRecord project;
        std::string error;
        bool ok = rt::read_project_record(project_record(), rt::image_ranges(), project, error);
        // The success flag and the message must agree: false exactly when a message was written.
        EXPECT_EQ(ok, error.empty());
        if (out)
            *out = project;
        return error;
    }

    // Sets the word at `at` to `value` for the duration of `check`.
    template <typename Check> static void with_word(uint32_t* at, uint32_t value, Check check) {
        // The old word is saved first and written back after check, so the image is restored even
        // when an ASSERT inside check returns early from it.
        uint32_t saved = rt::read_word(at);
        rt::write_word(at, value);
        check();
        rt::write_word(at, saved);
    }

    // Shared by the suite's tests; the DeathTest alias names a suite of its own, so SetUpTestSuite
    // loads the image again for it.
    static fixture::Loaded* s_image;
};

fixture::Loaded* DamagedRecords::s_image = nullptr;

TEST_F(DamagedRecords, TheFixtureImageIsAccepted) {
    // Baseline: the untouched image passes, so a refusal in another test comes from the one word
    // that test changed.
    EXPECT_EQ(read(), "");
}

// Every word of a class record set to the extreme values. "" marks a value
// that is valid for that word; a count set to 0 makes the reader take the
// words after it for the next part, and the case names where that fails.
TEST_F(DamagedRecords, EachWordOfAClassRecordAtExtremeValues) {
    // Zero; the largest signed 32-bit value; all bits set, which is -1 where a word is read as
    // signed; and 0x80000000, the smallest signed value.
    const uint32_t kValues[] = {0, 0x7FFFFFFF, 0xFFFFFFFF, 0x80000000};
    const char* const kNoString = "that is no String inside the data block";
    // For each word, the expected outcome for the four values in kValues order; the same -1 that
    // is accepted as a superclass is refused as an interface.
    struct Case {
        FullWord word;
        const char* expected[4]; // for 0, 0x7FFFFFFF, 0xFFFFFFFF, 0x80000000
    } cases[] = {
        {kKind, {"", "", "", ""}},
        {kSize,
         {"", "instance size of 2147483647 bytes", "instance size of 4294967295 bytes",
          "instance size of 2147483648 bytes"}},
        {kName, {"", kNoString, kNoString, kNoString}},
        {kSuper,
         {"", "names class 2147483647 as its superclass", "",
          "names class -2147483648 as its superclass"}},
        {kHasHooks, {"interfaces, more than the data block holds", "", "", ""}},
        {kConstructor, {"", "constructor outside", "constructor outside", "constructor outside"}},
        {kDestructor, {"", "destructor outside", "destructor outside", "destructor outside"}},
        {kIsInterface, {"", "event handlers, more than", "event handlers, more than", ""}},
        {kInterfaceCount,
         {"method name that is no String", "interfaces, more than", "interfaces, more than",
          "interfaces, more than"}},
        {kInterface,
         {"", "names class 2147483647 as its interface", "names class -1 as its interface",
          "names class -2147483648 as its interface"}},
        {kMethodCount,
         {"event handlers, more than", "methods, more than", "methods, more than",
          "methods, more than"}},
        {kMethodName, {"", kNoString, kNoString, kNoString}},
        {kMethodCode, {"", "method outside", "method outside", "method outside"}},
        {kEventCount,
         {"menu handlers, more than", "event handlers, more than", "event handlers, more than",
          "event handlers, more than"}},
        {kEventName, {"", kNoString, kNoString, kNoString}},
        {kEventCode,
         {"", "event handler outside", "event handler outside", "event handler outside"}},
        {kEventKey, {"", "", "", ""}},
        {kMenuCount,
         {"virtual table entries, more than", "menu handlers, more than",
          "menu handlers, more than", "menu handlers, more than"}},
        {kMenuName, {"", kNoString, kNoString, kNoString}},
        {kMenuCode, {"", "menu handler outside", "menu handler outside", "menu handler outside"}},
        {kVirtualCount,
         {"", "virtual table entries, more than", "virtual table entries, more than",
          "virtual table entries, more than"}},
        {kVirtualEntry,
         {"", "virtual table entry outside", "virtual table entry outside",
          "virtual table entry outside"}},
    };
    for (const Case& c : cases) {
        for (int v = 0; v < 4; ++v) {
            // Each word is changed alone and restored before the next, so each case sees an image
            // with exactly one damaged word.
            with_word(full_record() + c.word, kValues[v], [&] {
                rt::ProjectRecord project;
                std::string error = read(&project);
                // Failure text names the word by its offset and the value in decimal, followed by
                // the reader's message.
                std::string where = "word " + std::to_string(c.word) + " = " +
                                    std::to_string(kValues[v]) + ": " + error;
                if (*c.expected[v] == 0) {
                    EXPECT_EQ(error, "") << where;
                    // What is accepted builds without reading past the blocks.
                    rt::build_image_classes(project.classes.data(),
                                            int32_t(project.classes.size()));
                    EXPECT_NE(rt::image_class(kFull), nullptr) << where;
                } else {
                    // rfind from position 0 can only match at the start, so this checks that the
                    // message begins with the prefix naming class 3.
                    EXPECT_EQ(error.rfind("The application image is damaged: class 3 ", 0), 0u)
                        << where;
                    EXPECT_NE(error.find(c.expected[v]), std::string::npos) << where;
                }
            });
        }
    }
}

// The String records a class record names: length, text pointer and the
// record's own place.
TEST_F(DamagedRecords, AClassNameThatIsNoStringRecordInsideTheDataBlock) {
    // The String record of class 3's name; its word 1 holds the text address and word 3 the
    // length, the two fields the cases change.
    uint32_t* name = const_cast<uint32_t*>(rt::words_at(full_record()[kName]));
    // Address one past the last byte of the data block, the limit the cases are measured against.
    uint32_t end = rt::address_of(data() + s_image->blocks.data.size);
    // Each case changes one word of the String record or the class's reference to it; the last
    // places the record 8 bytes before the end, too close for a record whose length is its fourth
    // word.
    struct Case {
        const char* what;
        uint32_t* at;
        uint32_t value;
    } cases[] = {
        {"negative length", name + 3, 0x80000000},
        {"length past the end", name + 3, 0x7FFFFFFF},
        {"text block one byte too long", name + 3, end - name[1] - 1},
        {"text outside the data block", name + 1, 0x10},
        {"text at the end of the data block", name + 1, end},
        {"record not aligned", full_record() + kName, full_record()[kName] + 1},
        {"record at the end of the data block", full_record() + kName, end - 8},
    };
    for (const Case& c : cases) {
        with_word(c.at, c.value, [&] {
            // Every way of damaging the record must give the same message about the class name.
            EXPECT_NE(read().find("class 3 has a name that is no String"), std::string::npos)
                << c.what;
        });
    }
}

TEST_F(DamagedRecords, ProjectRecordCountsAndReferences) {
    uint32_t end = rt::address_of(data() + s_image->blocks.data.size);
    // A class reference of end - 4 leaves room for one word only; class 5 is one past the five
    // classes 0 to 4; the last case points the module variable at word 2 of the settings item.
    struct Case {
        const char* what;
        uint32_t* at;
        uint32_t value;
        const char* expected;
    } cases[] = {
        {"class count", project_record(), 0x7FFFFFFF, "project record lies outside"},
        {"class count", project_record(), 0xFFFFFFFF, "project record lies outside"},
        {"class reference", class_table() + 2, 0, "class 2 lies outside the data block"},
        {"class reference", class_table() + 2, end - 4, "class 2 lies outside the data block"},
        {"item count", item_table(), 0x80000000, "project record lies outside"},
        {"item reference", item_table() + 2, 0x7FFFFFFF, "project item 2 lies outside"},
        {"settings length", item(1) + 2, 0xFFFFFFFF, "project item 1 has a length that runs past"},
        {"settings cut short", item(1) + 2, 3, "project item 1 holds settings that end early"},
        {"module class", item(2) + 1, 0x7FFFFFFF, "project item 2 names class 2147483647"},
        {"module class", item(2) + 1, 5, "project item 2 names class 5, outside the class table"},
        {"module variable", item(2) + 2, 0xFFFFFFFF, "project item 2 has its variable outside"},
        {"module variable in an item", item(2) + 2, rt::address_of(item(1) + 2),
         "project item 2 has its variable inside a project item"},
    };
    for (const Case& c : cases) {
        with_word(c.at, c.value, [&] {
            std::string error = read();
            // These messages name the project record or an item rather than class 3, so only the
            // common prefix is checked.
            EXPECT_EQ(error.rfind("The application image is damaged: ", 0), 0u) << c.what;
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        });
    }
}

TEST_F(DamagedRecords, AClassSmallerThanItsSuperclassGetsTheSuperclassSize) {
    // The reader accepts a size of 0; building must then give the class Base's 20 bytes from the
    // manifest.
    with_word(full_record() + kSize, 0, [&] {
        rt::ProjectRecord project;
        // ASSERT here leaves only the lambda, so with_word still restores the size.
        ASSERT_EQ(read(&project), "");
        rt::build_image_classes(project.classes.data(), int32_t(project.classes.size()));
        EXPECT_EQ(rt::image_class(kFull)->instance_size, 20u); // Base's
    });
}

using DamagedRecordsDeathTest = DamagedRecords;

TEST_F(DamagedRecordsDeathTest, RuntimeInitEndsTheProgramWithTheMessage) {
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // so the child loads the image and damages the word itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The image's entry function runs in a child process that must exit with code 1 and print the
    // message; EXPECT_EXIT matches the message as a regular expression, hence the escaped full
    // stop.
    with_word(full_record() + kMethodCode, 0xFFFFFFFF, [&] {
        EXPECT_EXIT(reinterpret_cast<void (*)()>(s_image->entry)(), ::testing::ExitedWithCode(1),
                    "The application image is damaged: class 3 has a method outside the code "
                    "block\\.");
    });
}

TEST_F(DamagedRecordsDeathTest, RuntimeMsgBoxRefusesAStringRecordPastTheDataBlock) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The name's address word is used directly as a String pointer, and its length field is
    // damaged through that pointer.
    auto* name = reinterpret_cast<rt::String*>(full_record()[kName]);
    uint32_t* length = reinterpret_cast<uint32_t*>(&name->length);
    with_word(length, 0x7FFFFFFF, [&] {
        EXPECT_EXIT(RuntimeMsgBox(name), ::testing::ExitedWithCode(1),
                    "The application image is damaged: a String record runs past");
    });
}

} // namespace
