// Behaviour of Strings and the string, number and casing functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "runtime/objects/objects.h"
#include "runtime/objects/string_internal.h"

namespace {

using rt::String;

// One owned String reference, dropped at the end of the scope.
class Owned {
  public:
    // Takes over the reference it is given without locking it; a null String is allowed, since
    // unlocking nil does nothing.
    explicit Owned(String* s) : m_s(s) {}
    explicit Owned(std::string_view text) : m_s(rt::make_string(text)) {}
    ~Owned() { RuntimeUnlockString(m_s); }
    // Copies are deleted so the one reference is never released twice.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    String* get() const { return m_s; }
    // A nil String reads as the empty string, which the slice cases rely on.
    std::string text() const { return rt::to_std_string(m_s); }

  private:
    String* m_s;
};

// Records what the String checks report instead of showing the dialog.
struct Report {
    int code;
    std::string file;
    int line;
};
std::vector<Report> g_reports;

// A null file name is kept as an empty string.
void record_report(int code, const char* file, int line) {
    g_reports.push_back({code, file ? file : "", line});
}

class StringChecks : public ::testing::Test {
  protected:
    // Swaps record_report in as the String assertion handler for the test; TearDown puts the
    // previous one back so later tests keep the old behaviour.
    void SetUp() override {
        g_reports.clear();
        m_previous = rt::exchange_string_assertion(record_report);
    }
    void TearDown() override { rt::exchange_string_assertion(m_previous); }

  private:
    rt::StringAssertion m_previous = nullptr;
};

// ---- Records and references ------------------------------------------------

TEST(StringRecord, MadeStringsCarryLengthPrefixAndTerminator) {
    // Longer than 255 so that the prefix byte has to clamp.
    const std::string long_text(300, 'x');
    struct Case {
        std::string text;
        uint8_t prefix;
    } cases[] = {{"abc", 3}, {std::string("a\0b", 3), 3}, {long_text, 255}};
    for (const Case& c : cases) {
        Owned s(c.text);
        ASSERT_NE(s.get(), nullptr);
        EXPECT_EQ(s.get()->refs, 1);
        EXPECT_EQ(s.get()->length, static_cast<int32_t>(c.text.size()));
        // Made strings reserve room for the prefix and the terminator: "abc" has buffer_size 5.
        EXPECT_EQ(s.get()->buffer_size, c.text.size() + 2);
        EXPECT_EQ(s.get()->text[0], c.prefix);
        // The terminator sits at index length + 1 because text[0] is the prefix.
        EXPECT_EQ(s.get()->text[c.text.size() + 1], 0);
        EXPECT_EQ(s.text(), c.text);
    }
}

TEST(StringRecord, EmptyTextIsNil) {
    // An empty text and a size of zero or less give nil rather than an empty String.
    EXPECT_EQ(rt::make_string(""), nullptr);
    EXPECT_EQ(rt::alloc_string(0), nullptr);
    EXPECT_EQ(rt::alloc_string(-4), nullptr);
}

TEST(StringRecord, LastUnlockReturnsTheMemory) {
    const int32_t before = RuntimeDebugMemoryUsed();
    String* s = rt::make_string("hello world");
    RuntimeLockString(s);
    RuntimeUnlockString(s);
    // After one lock and one unlock the String still holds one reference and its memory.
    EXPECT_GT(RuntimeDebugMemoryUsed(), before);
    RuntimeUnlockString(s);
    EXPECT_EQ(RuntimeDebugMemoryUsed(), before);
}

TEST(StringRecord, NilIsAcceptedEverywhere) {
    // Nil stands for the empty string: lengths and codes are 0, text functions return nil and two
    // nils compare equal.
    RuntimeLockString(nullptr);
    RuntimeUnlockString(nullptr);
    EXPECT_EQ(StringLen(nullptr), 0);
    EXPECT_EQ(StringAsc(nullptr), 0);
    EXPECT_EQ(StringUCase(nullptr), nullptr);
    EXPECT_EQ(StringMid3(nullptr, 1, 3), nullptr);
    EXPECT_EQ(RuntimeAddString(nullptr, nullptr), nullptr);
    EXPECT_EQ(StringVal(nullptr), 0.0);
    EXPECT_EQ(RuntimeStringCompare(nullptr, nullptr), 0);
}

// An image constant: count 1, buffer-size field holding the length, text in
// the image's data rather than in the pools.
struct ImageConstant {
    // Prefix 5, the five letters, a terminator and padding.
    uint8_t text[8] = {5, 'h', 'e', 'l', 'l', 'o', 0, 0};
    String record{1, text, 5, 5};
};

TEST(StringRecord, ImageConstantIsNeverFreed) {
    ImageConstant constant;
    const int32_t before = RuntimeDebugMemoryUsed();
    EXPECT_TRUE(rt::is_image_constant(&constant.record));
    RuntimeLockString(&constant.record);
    RuntimeUnlockString(&constant.record);
    RuntimeUnlockString(&constant.record); // the image's own reference
    // The count went 1, 2, 1, 0 without any memory being returned, and the text is left intact.
    EXPECT_EQ(RuntimeDebugMemoryUsed(), before);
    EXPECT_EQ(rt::string_view_of(&constant.record), "hello");
}

TEST_F(StringChecks, LockAndUnlockOfDeadStringReportAndStillCount) {
    ImageConstant constant;
    // A count of 0 marks a dead String: the lock reports string.cpp:25 yet still counts up to 1.
    constant.record.refs = 0;
    RuntimeLockString(&constant.record);
    EXPECT_EQ(constant.record.refs, 1);
    constant.record.refs = 0;
    RuntimeUnlockString(&constant.record);
    // The unlock reports string.cpp:35 and still counts down, to -1.
    EXPECT_EQ(constant.record.refs, -1);
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_EQ(g_reports[0].code, 4);
    EXPECT_EQ(g_reports[0].file, "string.cpp");
    EXPECT_EQ(g_reports[0].line, 25);
    EXPECT_EQ(g_reports[1].line, 35);
}

TEST_F(StringChecks, LiveStringsReportNothing) {
    Owned s("abc");
    RuntimeLockString(s.get());
    RuntimeUnlockString(s.get());
    EXPECT_TRUE(g_reports.empty());
}

// ---- Copy-on-write ------------------------------------------------------------

TEST_F(StringChecks, WritableByteOfSharedStringCopiesFirst) {
    String* shared = rt::make_string("abc");
    // The two references give shared a count of 2, so a write through holder must not touch it.
    String* holder = rt::retain_string(shared);
    // Index 1 is the second text byte, counting from 0; the shared String is copied and holder
    // moves to the copy, which it owns alone.
    uint8_t* byte = rt::string_writable_byte(&holder, 1);
    ASSERT_NE(byte, nullptr);
    *byte = 'X';
    EXPECT_NE(holder, shared);
    EXPECT_EQ(rt::string_view_of(holder), "aXc");
    EXPECT_EQ(rt::string_view_of(shared), "abc");
    // Moving holder to the copy dropped its reference to shared.
    EXPECT_EQ(shared->refs, 1);
    RuntimeUnlockString(holder);
    RuntimeUnlockString(shared);
}

TEST_F(StringChecks, WritableByteOfUnsharedStringWritesInPlace) {
    String* holder = rt::make_string("abc");
    // With count 1 the byte is written in place and holder keeps its pointer.
    String* const original = holder;
    *rt::string_writable_byte(&holder, 2) = 'Z';
    EXPECT_EQ(holder, original);
    EXPECT_EQ(rt::string_view_of(holder), "abZ");
    RuntimeUnlockString(holder);
}

TEST_F(StringChecks, WritableByteNeverWritesIntoImageConstant) {
    ImageConstant constant;
    String* holder = &constant.record;
    *rt::string_writable_byte(&holder, 0) = 'j';
    EXPECT_EQ(rt::string_view_of(&constant.record), "hello");
    EXPECT_EQ(rt::string_view_of(holder), "jello");
    RuntimeUnlockString(holder);
}

TEST_F(StringChecks, WritableByteOutsideTextReportsAndGivesNothing) {
    Owned s("abc");
    String* holder = s.get();
    // 3 equals the length, one past the last byte; none of the three indices moves holder.
    for (int32_t index : {-1, 3, INT_MAX}) {
        EXPECT_EQ(rt::string_writable_byte(&holder, index), nullptr);
        EXPECT_EQ(holder, s.get());
    }
    String* nil = nullptr;
    // A nil holder also gives null and reports, making four reports in all.
    EXPECT_EQ(rt::string_writable_byte(&nil, 0), nullptr);
    ASSERT_EQ(g_reports.size(), 4u);
    EXPECT_EQ(g_reports[0].line, 200);
    EXPECT_EQ(g_reports[0].file, "string.cpp");
}

// ---- Concatenation and fields of objects -------------------------------------

TEST(StringAdd, JoinsBothTexts) {
    Owned a("ab");
    Owned b(std::string_view("c\0d", 3));
    // The embedded NUL of b is kept, so the sum is five bytes.
    Owned sum(RuntimeAddString(a.get(), b.get()));
    EXPECT_EQ(sum.text(), std::string("abc\0d", 5));
}

TEST(StringAdd, EmptySideReturnsTheOtherShared) {
    Owned a("text");
    // A nil side returns the other String itself with one more reference, hence 3: a's own plus
    // one for each result.
    Owned left(RuntimeAddString(nullptr, a.get()));
    Owned right(RuntimeAddString(a.get(), nullptr));
    EXPECT_EQ(left.get(), a.get());
    EXPECT_EQ(right.get(), a.get());
    EXPECT_EQ(a.get()->refs, 3);
}

// An object of a class with one String field after the header.
struct Holder {
    // Laid out as an object: the header, then the String field at kFieldOffset.
    rt::Object header{};
    String* field = nullptr;
};
constexpr int32_t kFieldOffset = offsetof(Holder, field);

class StringFields : public StringChecks {
  protected:
    // A class record sized to Holder and an object with count 1 built by hand rather than through
    // RuntimeNewObject; its only field lies at kFieldOffset.
    StringFields() {
        m_class.instance_size = sizeof(Holder);
        m_holder.header.refs = 1;
        m_holder.header.cls = &m_class;
    }
    rt::Object* object() { return &m_holder.header; }
    String* field() const { return m_holder.field; }

  private:
    rt::ClassRecord m_class;
    Holder m_holder;
};

TEST_F(StringFields, SetterKeepsNewValueAndDropsOld) {
    Owned first("first");
    Owned second("second");
    stringSetter(object(), kFieldOffset, first.get());
    EXPECT_EQ(first.get()->refs, 2);
    // Storing the value already held leaves the count alone.
    stringSetter(object(), kFieldOffset, first.get()); // same value again
    EXPECT_EQ(first.get()->refs, 2);
    stringSetter(object(), kFieldOffset, second.get());
    EXPECT_EQ(first.get()->refs, 1);
    // The getter returns a new reference: 3 counts second's Owned, the field and read.
    Owned read(stringGetter(object(), kFieldOffset));
    EXPECT_EQ(read.get(), second.get());
    EXPECT_EQ(second.get()->refs, 3);
    stringSetter(object(), kFieldOffset, nullptr);
    EXPECT_EQ(second.get()->refs, 2);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(StringFields, OffsetsOutsideTheInstanceTouchNothing) {
    Owned value("value");
    stringSetter(object(), kFieldOffset, value.get());
    // 0 and 12 fall inside the header, kFieldOffset + 4 is past the instance and the rest are far
    // outside; each of the six offsets reports once in the setter and once in the getter, twelve
    // in all, and the field keeps value.
    for (int32_t offset : {0, 12, kFieldOffset + 4, -4, INT_MAX, INT_MIN}) {
        stringSetter(object(), offset, nullptr);
        EXPECT_EQ(stringGetter(object(), offset), nullptr) << offset;
    }
    EXPECT_EQ(field(), value.get());
    EXPECT_EQ(value.get()->refs, 2);
    ASSERT_EQ(g_reports.size(), 12u);
    EXPECT_EQ(g_reports[0].code, 4);
    EXPECT_EQ(g_reports[0].file, "string.cpp");
    // Clears the field, dropping its reference to value before the Owned releases its own.
    stringSetter(object(), kFieldOffset, nullptr);
}

// ---- Slices -----------------------------------------------------------------

enum class Slice { Left, Right, Mid2, Mid3 };

struct SliceCase {
    Slice op;
    int32_t a;
    int32_t b;
    const char* expected;
};

// Dispatches one case to its function; b is used only by Mid3.
String* slice(Slice op, String* s, int32_t a, int32_t b) {
    switch (op) {
    case Slice::Left:
        return StringLeft(s, a);
    case Slice::Right:
        return StringRight(s, a);
    case Slice::Mid2:
        return StringMid2(s, a);
    case Slice::Mid3:
        return StringMid3(s, a, b);
    }
    return nullptr;
}

TEST(StringSlices, TakeTheRightBytes) {
    // Positions are 1-based. Mid3 counts its length from the start even below 1: (0, 3) spans
    // positions 0 to 2 and gives "ab", and (-5, 7) reaches position 1 and gives "a". (2, INT_MAX)
    // still gives "bcdef" although 2 + INT_MAX does not fit in int32.
    const SliceCase cases[] = {
        {Slice::Left, 3, 0, "abc"},
        {Slice::Left, 0, 0, ""},
        {Slice::Left, -1, 0, ""},
        {Slice::Left, 6, 0, "abcdef"},
        {Slice::Left, 100, 0, "abcdef"},
        {Slice::Right, 2, 0, "ef"},
        {Slice::Right, 0, 0, ""},
        {Slice::Right, INT_MIN, 0, ""},
        {Slice::Right, 9, 0, "abcdef"},
        {Slice::Mid2, 3, 0, "cdef"},
        {Slice::Mid2, 0, 0, "abcdef"},
        {Slice::Mid2, INT_MIN, 0, "abcdef"},
        {Slice::Mid2, 6, 0, "f"},
        {Slice::Mid2, 7, 0, ""},
        {Slice::Mid3, 0, 3, "ab"},
        {Slice::Mid3, 5, 10, "ef"},
        {Slice::Mid3, 2, 3, "bcd"},
        {Slice::Mid3, 1, 6, "abcdef"},
        {Slice::Mid3, 7, 1, ""},
        {Slice::Mid3, 2, 0, ""},
        {Slice::Mid3, 2, -3, ""},
        {Slice::Mid3, -5, 7, "a"},
        {Slice::Mid3, -5, 6, ""},
        {Slice::Mid3, INT_MIN, INT_MAX, ""},
        {Slice::Mid3, 2, INT_MAX, "bcdef"},
        {Slice::Mid3, INT_MAX, INT_MAX, ""},
    };
    Owned s("abcdef");
    for (const SliceCase& c : cases) {
        Owned result(slice(c.op, s.get(), c.a, c.b));
        EXPECT_EQ(result.text(), c.expected)
            << "op " << static_cast<int>(c.op) << " (" << c.a << ", " << c.b << ")";
        // Every empty result is nil, never a zero-length String.
        if (result.text().empty()) {
            EXPECT_EQ(result.get(), nullptr);
        }
    }
}

TEST(StringSlices, WholeTextIsSharedNotCopied) {
    Owned s("abcdef");
    Owned a(StringLeft(s.get(), 6));
    Owned b(StringRight(s.get(), 60));
    Owned c(StringMid2(s.get(), 1));
    Owned d(StringMid3(s.get(), 1, 100));
    Owned e(StringDBCSLeft(s.get(), 7));
    // A slice covering the whole text returns the same String, so s ends with its own reference
    // plus five.
    for (String* r : {a.get(), b.get(), c.get(), d.get(), e.get()})
        EXPECT_EQ(r, s.get());
    EXPECT_EQ(s.get()->refs, 6);
}

TEST(StringBytes, AscAndChr) {
    Owned high("\xFFz");
    // Asc reads the first byte unsigned: 0xFF gives 255, not -1.
    EXPECT_EQ(StringAsc(high.get()), 255);
    struct Case {
        int32_t code;
        std::string expected;
    } cases[] = {{65, "A"}, {256 + 66, "B"}, {-1, "\xFF"}, {0, std::string(1, '\0')}};
    for (const Case& c : cases) {
        Owned s(StringChr(c.code));
        EXPECT_EQ(s.text(), c.expected) << c.code;
    }
}

TEST(StringBytes, DoubleByteVariantsOnSingleByteCodePage) {
    struct Case {
        int32_t code;
        std::string expected;
    } cases[] = {{0x8140, "\x81\x40"}, {65, "A"}, {0x4142, "AB"}};
    for (const Case& c : cases) {
        Owned s(StringDBCSChr(c.code));
        EXPECT_EQ(s.text(), c.expected) << c.code;
    }
    Owned pair("\x81\x40");
    // Asc takes the first byte only and Len counts bytes, as on a single-byte code page.
    EXPECT_EQ(StringDBCSAsc(pair.get()), 0x81);
    EXPECT_EQ(StringDBCSLen(pair.get()), 2);
    Owned hello("Hello");
    Owned l("L");
    // DBCSInStr matches ignoring case from start 0, as StringInStr does, and finds "l" at 3.
    EXPECT_EQ(StringDBCSInStr(0, hello.get(), l.get()), 3);
    Owned mid(StringDBCSMid3(hello.get(), 0, 3));
    // DBCSMid3 counts positions as Mid3 does: (0, 3) gives two bytes.
    EXPECT_EQ(mid.text(), "He");
}

// ---- Casing -------------------------------------------------------------------

TEST(StringCasing, UpperAndLowerFollowWindows1252) {
    struct Case {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"abc xyz 123", "ABC XYZ 123"},
        {"\xE0\xE9\xF6\xFE", "\xC0\xC9\xD6\xDE"}, // a grave, e acute, o umlaut, thorn
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"}, // s caron, oe, z caron, y umlaut
    };
    // Each pair is checked in both directions.
    for (const Case& c : cases) {
        Owned lower(c.lower);
        Owned upper(c.upper);
        Owned made_upper(StringUCase(lower.get()));
        Owned made_lower(StringLCase(upper.get()));
        EXPECT_EQ(made_upper.text(), c.upper);
        EXPECT_EQ(made_lower.text(), c.lower);
    }
}

TEST(StringCasing, BytesWithoutPartnerStayPut) {
    // sharp s, micro, division and multiplication signs, f hook, NBSP.
    for (uint8_t byte : {0xDF, 0xB5, 0xF7, 0xD7, 0x83, 0xA0, 0x00, 0x40, 0x5B}) {
        // Both mappings leave these bytes unchanged.
        EXPECT_EQ(rt::upper_byte(byte), byte);
        EXPECT_EQ(rt::lower_byte(byte), byte);
    }
}

TEST(StringCasing, CasingTablesAreInverse) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        // Wherever a byte changes under one mapping, the other maps it back.
        if (rt::upper_byte(byte) != byte) {
            EXPECT_EQ(rt::lower_byte(rt::upper_byte(byte)), byte) << b;
        }
        if (rt::lower_byte(byte) != byte) {
            EXPECT_EQ(rt::upper_byte(rt::lower_byte(byte)), byte) << b;
        }
    }
}

TEST(StringCasing, TitleCaseCapitalisesEachWord) {
    Owned s("hELLO wORLD\t\xE9t\xC9");
    Owned t(StringTitleCase(s.get()));
    // The first letter after whitespace, the tab included, becomes upper case and the rest of each
    // word lower case, high bytes included.
    EXPECT_EQ(t.text(), "Hello World\t\xC9t\xE9");
}

TEST(NameFolding, FoldsAsciiAndMacRomanLetters) {
    const std::pair<uint8_t, uint8_t> cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'[', '['},   {0x87, 0xE7},
        {0x8A, 0x80}, {0x9F, 0x86}, {0xBE, 0xAE}, {0xCF, 0xCE}, {0xD8, 0xD9},
        {0xF5, 0x49}, {0xE9, 0xE9}, {0xE0, 0xE0}, {0xFF, 0xFF},
    };
    // ASCII lower case folds to upper, '[' and the bytes listed as themselves stay, and the other
    // listed high bytes fold to the partners given.
    for (const auto& [byte, folded] : cases)
        EXPECT_EQ(rt::fold_name_byte(byte), folded) << int(byte);
}

TEST(NameFolding, ComparesFoldedBytesUnsignedShorterFirst) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"Wmain", "WMAIN", 0}, {"abc", "ABD", -1}, {"ab", "ABC", -1},   {"abc", "AB", 1},
        {"", "", 0},           {"z", "\x80", -1},  {"\x87", "\xE7", 0}, {"a", "", 1},
    };
    for (const Case& c : cases) {
        const int order = rt::compare_names(c.a, c.b);
        // Only the sign of compare_names is fixed. Bytes are compared unsigned after folding, so
        // "z" sorts before 0x80, and a name sorts before any longer name it begins.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
        // names_equal agrees with an order of 0.
        EXPECT_EQ(rt::names_equal(c.a, c.b), c.order == 0);
    }
}

// ---- Comparison -------------------------------------------------------------

TEST(StringCompare, IgnoresCaseAndOrdersByLetterThenAccent) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"apple", "APPLE", 0},
        {"a", "b", -1},
        {"B", "a", 1},
        {"", "a", -1},
        {"a", "ab", -1},
        {"\xE9", "e", 1},
        {"\xE9", "\xC9", 0},
        {"\xE9z", "f", -1},
        {"1", "a", -1},
        {"-", "1", -1},
        {"z", "\xFE", -1},
        {"\xE6"
         "b",
         "af", -1},
        {"\xDF", "ss", 1},
        {"\xDF", "st", -1},
        {"Zebra", "apple", 1},
    };
    // RuntimeStringCompare returns exactly -1, 0 or 1, and swapping the arguments negates it.
    // Letters decide before accents across the whole string: "\xE9" sorts after "e", yet "\xE9z"
    // sorts before "f". Punctuation comes before digits and digits before letters, and "\xDF"
    // falls between "ss" and "st".
    for (const Case& c : cases) {
        Owned a(c.a);
        Owned b(c.b);
        EXPECT_EQ(RuntimeStringCompare(a.get(), b.get()), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(RuntimeStringCompare(b.get(), a.get()), -c.order) << c.b << " / " << c.a;
    }
}

TEST(StringCompare, SameReferenceIsEqual) {
    Owned a("x");
    // The same String on both sides compares equal.
    EXPECT_EQ(RuntimeStringCompare(a.get(), a.get()), 0);
}

TEST(StringCompare, StrCompareModes) {
    struct Case {
        const char* a;
        const char* b;
        int mode;
        int order;
    } cases[] = {
        {"a", "B", 0, 1},  {"a", "a", 0, 0},  {"ab", "a", 0, 1}, {"\x80", "a", 0, 1},
        {"a", "B", 1, -1}, {"a", "A", 1, -1}, {"A", "a", 1, 1},  {"a", "a", 1, 0},
    };
    // Mode 0 orders raw bytes unsigned, so "a" follows "B" and 0x80 follows "a"; mode 1 orders by
    // letter first and then puts lower case before upper, so "a" precedes both "B" and "A".
    for (const Case& c : cases) {
        Owned a(c.a);
        Owned b(c.b);
        EXPECT_EQ(StringStrCompare(a.get(), b.get(), c.mode), c.order)
            << c.a << " / " << c.b << " mode " << c.mode;
    }
}

TEST(StringCompare, CaseSensitiveOrderSeparatesEveryByte) {
    std::vector<std::string> bytes;
    for (int b = 0; b < 256; ++b)
        bytes.emplace_back(1, static_cast<char>(b));
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (size_t j = 0; j < bytes.size(); ++j) {
            // With case sensitivity, two one-byte strings compare equal only when they are the
            // same byte, and swapping them negates the result.
            const int order = rt::collate(bytes[i], bytes[j], false);
            ASSERT_EQ(order == 0, i == j) << i << " " << j;
            ASSERT_EQ(order, -rt::collate(bytes[j], bytes[i], false));
        }
    }
    // The order is transitive: a sort agrees with every pairwise comparison.
    std::sort(bytes.begin(), bytes.end(), [](const std::string& a, const std::string& b) {
        return rt::collate(a, b, false) < 0;
    });
    // Every pair in sorted order, not just neighbours, must compare below zero.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        for (size_t j = i + 1; j < bytes.size(); ++j)
            ASSERT_LT(rt::collate(bytes[i], bytes[j], false), 0) << i << " " << j;
    }
}

// ---- Search -------------------------------------------------------------------

TEST(StringSearch, InStrPositions) {
    struct Case {
        int32_t start;
        const char* s;
        const char* find;
        int32_t ignoring_case;
        int32_t exact;
    } cases[] = {
        {0, "Hello", "L", 3, 0},
        {4, "Hello", "l", 4, 4},
        {1, "", "a", 0, 0},
        {2, "abc", "", 2, 2},
        {-5, "abc", "", -5, -5},
        {9, "abc", "", 9, 9},
        {1, "abc", "abcd", 0, 0},
        {4, "abc", "c", 0, 0},
        {3, "abc", "c", 3, 3},
        {INT_MIN, "abc", "C", 3, 0},
        {INT_MAX, "abc", "c", 0, 0},
        {1,
         "a\xC0"
         "b",
         "\xE0", 2, 0},
        {1, "xxABab", "ab", 3, 5},
        {5, "abcabc", "ABC", 0, 0},
    };
    // StringInStr ignores case and StringInStrB compares bytes exactly; both take a 1-based start
    // and return a 1-based position or 0. An empty pattern returns the start itself, even -5 or 9.
    // A start below 1 searches from the beginning, so INT_MIN finds "C" at 3 ignoring case, and a
    // start past the end finds nothing.
    for (const Case& c : cases) {
        Owned s(c.s);
        Owned find(c.find);
        EXPECT_EQ(StringInStr(c.start, s.get(), find.get()), c.ignoring_case)
            << c.start << " " << c.s << " " << c.find;
        EXPECT_EQ(StringInStrB(c.start, s.get(), find.get()), c.exact)
            << c.start << " " << c.s << " " << c.find;
    }
}

// Long patterns over long texts take the Boyer-Moore path; its answers must
// be those of a plain search for every start position.
TEST(StringSearch, InStrBAgreesWithPlainSearchOnLongTexts) {
    // A fixed seed makes every failure repeat.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        // Two to four letters make partial matches frequent.
        const int alphabet = 2 + round % 3;
        std::string text(100 + random() % 400, 'a');
        for (char& c : text)
            c = static_cast<char>('a' + random() % alphabet);
        const size_t length = 5 + random() % 8;
        std::string pattern;
        // Odd rounds cut the pattern from the text so that it occurs at least once; even rounds
        // make it at random.
        if (round % 2) {
            // The start is below size - length, so the cut lies wholly inside the text.
            pattern = text.substr(random() % (text.size() - length), length);
        } else {
            for (size_t i = 0; i < length; ++i)
                pattern += static_cast<char>('a' + random() % alphabet);
        }
        Owned s(text);
        Owned find(pattern);
        // Starts advance by 1 to 40 so that each round tries many of them.
        for (size_t start = 1; start <= text.size(); start += 1 + random() % 40) {
            // Start s is 1-based, so the plain search begins at index s - 1 and a hit at index i
            // is position i + 1.
            const size_t expected = text.find(pattern, start - 1);
            const int32_t want = expected == std::string::npos ? 0 : int32_t(expected + 1);
            ASSERT_EQ(StringInStrB(int32_t(start), s.get(), find.get()), want)
                << text << " / " << pattern << " from " << start;
        }
    }
}

// ---- Fields and replacement -----------------------------------------------------

TEST(StringFieldsOf, NthFieldAndCount) {
    struct Case {
        const char* s;
        const char* separator;
        std::vector<std::string> fields; // field 1, 2, ...; one more must be ""
        int32_t count;
    } cases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}, 4},
        {"a::b", "::", {"a", "b"}, 2},
        {"aXbxc", "x", {"a", "b", "c"}, 3},
        {"one~two~", "~", {"one", "two", ""}, 3},
        {"abc", ";", {"abc"}, 1},
        {"aaa", "aa", {"", "a"}, 2},
        {"\xC9t\xE9", "\xE9", {"", "t", ""}, 3},
    };
    for (const Case& c : cases) {
        Owned s(c.s);
        Owned separator(c.separator);
        // One past the last field, whose result must be empty.
        const int32_t extra = static_cast<int32_t>(c.fields.size()) + 1;
        for (int32_t n = 1; n <= extra; ++n) {
            Owned field(StringNthField(s.get(), separator.get(), n));
            const std::string expected = n < extra ? c.fields[n - 1] : "";
            EXPECT_EQ(field.text(), expected) << c.s << " field " << n;
        }
        // Separators match ignoring case, so "X" splits on "x" and "\xC9" on "\xE9", and are taken
        // left to right without overlap, so "aaa" split on "aa" gives "" and "a"; a trailing
        // separator adds an empty last field.
        EXPECT_EQ(StringCountFields(s.get(), separator.get()), c.count) << c.s;
    }
}

TEST(StringFieldsOf, DegenerateArguments) {
    Owned s("a,b");
    Owned comma(",");
    // Field numbers below 1 give nil.
    for (int32_t n : {0, -1, INT_MIN})
        EXPECT_EQ(StringNthField(s.get(), comma.get(), n), nullptr);
    EXPECT_EQ(StringNthField(s.get(), nullptr, 1), nullptr);
    EXPECT_EQ(StringNthField(nullptr, comma.get(), 1), nullptr);
    EXPECT_EQ(StringCountFields(nullptr, comma.get()), 0);
    // A nil separator gives no field by number yet counts the text as one field; a nil text has no
    // fields.
    EXPECT_EQ(StringCountFields(s.get(), nullptr), 1);
    Owned whole(StringNthField(s.get(), Owned(";").get(), 1));
    // With no separator in the text, field 1 is the text itself, shared.
    EXPECT_EQ(whole.get(), s.get());
}

TEST(StringReplacing, FirstAndEveryOccurrence) {
    struct Case {
        const char* s;
        const char* find;
        const char* with;
        const char* first;
        const char* every;
    } cases[] = {
        {"Hello hello", "HELLO", "bye", "bye hello", "bye bye"},
        {"aaa", "aa", "b", "ba", "ba"},
        {"abc", "", "x", "abc", "abc"},
        {"abcb", "b", "", "acb", "ac"},
        {"", "a", "b", "", ""},
        {"aa", "a", "aa", "aaa", "aaaa"},
        {"xyz", "q", "r", "xyz", "xyz"},
        {"ab", "ab", "", "", ""},
    };
    for (const Case& c : cases) {
        Owned s(c.s);
        Owned find(c.find);
        Owned with(c.with);
        // StringReplace matches ignoring case. Occurrences are taken left to right without overlap
        // and inserted text is not searched again, so "aa" with "a" replaced by "aa" gives "aaaa".
        // An empty pattern leaves the text as it is, and replacing the whole text with nothing
        // gives "".
        Owned first(StringReplace(s.get(), find.get(), with.get()));
        Owned every(StringReplaceAll(s.get(), find.get(), with.get()));
        EXPECT_EQ(first.text(), c.first) << c.s << " / " << c.find;
        EXPECT_EQ(every.text(), c.every) << c.s << " / " << c.find;
    }
}

TEST(StringReplacing, NothingToReplaceSharesTheText) {
    Owned s("text");
    Owned find("q");
    Owned result(StringReplaceAll(s.get(), find.get(), nullptr));
    // With no match the same String comes back, and a nil replacement is accepted.
    EXPECT_EQ(result.get(), s.get());
}

TEST(StringTrim, RemovesSpacesAndTabsOnly) {
    struct Case {
        const char* s;
        const char* both;
        const char* front;
        const char* back;
    } cases[] = {
        {"  a b \t", "a b", "a b \t", "  a b"},
        {"\t\t ", "", "", ""},
        {"\na\n", "\na\n", "\na\n", "\na\n"},
        {"x", "x", "x", "x"},
    };
    for (const Case& c : cases) {
        Owned s(c.s);
        Owned both(runTrim(s.get()));
        Owned front(runLTrim(s.get()));
        // Only spaces and tabs are removed; newlines stay.
        Owned back(runRTrim(s.get()));
        EXPECT_EQ(both.text(), c.both);
        EXPECT_EQ(front.text(), c.front);
        EXPECT_EQ(back.text(), c.back);
    }
}

// ---- Numbers and text -------------------------------------------------------------

TEST(StringNumbers, ValReadsRadixAndDecimalForms) {
    struct Case {
        const char* s;
        double value;
    } cases[] = {
        {"&hFF", 255}, {"&HfF", 255},    {"&b102", 2},     {"  12.5e1x", 125}, {"abc", 0},
        {"&", 0},      {"&x12", 0},      {"&o777", 511},   {"&o78", 7},        {"&hFFFFFFFF", -1},
        {"&h1 0", 16}, {"&hG", 16},      {"&hz", 35},      {"-3.5", -3.5},     {"+.5", 0.5},
        {".", 0},      {"1e", 1},        {"1e+", 1},       {"12ex", 12},       {"0x10", 0},
        {"inf", 0},    {"nan", 0},       {" \t\n7", 7},    {"-", 0},           {"1e-400", 0},
        {"5.", 5},     {"2.5E-1", 0.25}, {"100ergs", 100}, {"&h100000000", 0},
    };
    // The prefixes &h, &b and &o choose the radix in either case, and reading stops at the first
    // digit the radix does not allow: "&b102" gives 2 and "&o78" gives 7. Hex keeps the low 32
    // bits as a signed value, so "&hFFFFFFFF" gives -1 and "&h100000000" gives 0. Decimal text
    // skips leading whitespace, ignores trailing text and an unfinished exponent, reads "0x10" as
    // 0, and underflow gives 0.
    for (const Case& c : cases) {
        Owned s(c.s);
        EXPECT_EQ(StringVal(s.get()), c.value) << c.s;
    }
    Owned huge("1e400");
    // An exponent too large for a double gives infinity rather than 0.
    EXPECT_TRUE(std::isinf(StringVal(huge.get())));
}

TEST(StringNumbers, StrChoosesFixedOrExponentForm) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {3, "3"},
        {2000000, "2.000000e+06"},
        {0, "0"},
        {-0.0, "0"},
        {1e6, "1000000"},
        {1e-5, "0.00001"},
        {1.5e-6, "1.500000e-06"},
        {1234567, "1.234567e+06"},
        {0.12345678, "0.1234568"},
        {-1e-7, "-1.000000e-07"},
        {0.99999999, "1"},
        {-1000000, "-1000000"},
    };
    // Up to seven significant digits, without trailing zeros in fixed form. In these cases 1e-5
    // and 1e6 still print in fixed form, while 1.5e-6 and 1234567 switch to a six-decimal mantissa
    // with a two-digit exponent. 0.12345678 rounds to 0.1234568, 0.99999999 to 1, and -0 prints as
    // 0. runCStr gives the same text for each case.
    for (const Case& c : cases) {
        Owned s(StringStr(c.x));
        EXPECT_EQ(s.text(), c.text) << c.x;
        Owned local(runCStr(c.x));
        EXPECT_EQ(local.text(), c.text) << c.x;
    }
}

TEST(StringNumbers, LocaleFormReadsBack) {
    struct Case {
        const char* s;
        double value;
    } cases[] = {{"1,234.5", 1234.5}, {"-1,000,000", -1000000}, {"12", 12}, {"x", 0}};
    for (const Case& c : cases) {
        Owned s(c.s);
        // runCDbl accepts comma group separators and gives 0 for text that is not a number.
        EXPECT_EQ(runCDbl(s.get()), c.value) << c.s;
    }
}

TEST(StringNumbers, HexAndOctOfUnsignedValue) {
    struct Case {
        int32_t value;
        const char* hex;
        const char* oct;
    } cases[] = {{255, "FF", "377"},
                 {0, "0", "0"},
                 {-1, "FFFFFFFF", "37777777777"},
                 {INT_MIN, "80000000", "20000000000"}};
    // The value is taken as unsigned 32-bit and written in upper case without leading zeros: -1
    // gives FFFFFFFF and 37777777777.
    for (const Case& c : cases) {
        Owned hex(RuntimeHex(c.value));
        Owned oct(RuntimeOct(c.value));
        EXPECT_EQ(hex.text(), c.hex);
        EXPECT_EQ(oct.text(), c.oct);
    }
}

TEST(StringNumbers, FormatPictures) {
    struct Case {
        double x;
        const char* format;
        const char* text;
    } cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {0.5, "0%", "50%"},
        {-5, "#", "-5"},
        {-5, "#;(#)", "(5)"},
        {0, "#;-#;zero", "zero"},
        {5, "+#", "+5"},
        {-5, "+#", "-5"},
        {1234.567, "#.##", "1234.57"},
        {1, "#.##", "1."},
        {0.5, "#.##", ".5"},
        {0.5, "0.00", "0.50"},
        {12345, "0.00e+00", "1.23e+04"},
        {5551234, "###\\-####", "555-1234"},
        {3, "\\#0", "#3"},
        {999.999, "0.00", "1000.00"},
        {1234567, "#,###", "1,234,567"},
        {0.001234, "0.0E-00", "1.2E-03"},
        {9.96, "0.0e0", "1.0e1"},
        {7, "000", "007"},
        {42, "", ""},
        {-2.5, "0.0 units", "-2.5 units"},
        {5551234, "###-####", "5551234"},
    };
    // Semicolons split the picture into positive, negative and zero sections; # is an optional
    // digit and 0 a required one, a comma groups thousands, % multiplies by 100, and a backslash
    // copies the next character. Rounding can carry into a new digit: 999.999 with 0.00 gives
    // 1000.00, and 9.96 with 0.0e0 gives 1.0e1. An empty picture gives empty text.
    for (const Case& c : cases) {
        Owned format(c.format);
        Owned s(StringFormat(c.x, format.get()));
        EXPECT_EQ(s.text(), c.text) << c.x << " with " << c.format;
    }
}

TEST(Numbers, ConversionsAndRounding) {
    struct Case {
        double x;
        int32_t truncated;
        double rounded;
    } cases[] = {
        {2.9, 2, 3},
        {-2.9, -2, -3},
        {2.5, 2, 3},
        {-2.5, -2, -2},
        {0, 0, 0},
        {2147483647.9, INT32_MAX, 2147483648.0},
        {-2147483648.5, INT32_MIN, -2147483648.0},
        {3e9, INT32_MIN, 3e9},
    };
    for (const Case& c : cases) {
        // FPToInt truncates toward zero; a value whose truncation does not fit in int32, such as
        // 3e9 or NaN, gives INT32_MIN, while 2147483647.9 truncates to INT32_MAX. RuntimeRound
        // returns a double and matches floor(x + 0.5) here: 2.5 gives 3 but -2.5 gives -2.
        EXPECT_EQ(FPToInt(c.x), c.truncated) << c.x;
        EXPECT_EQ(RuntimeRound(c.x), c.rounded) << c.x;
    }
    EXPECT_EQ(FPToInt(NAN), INT32_MIN);
    // SingleToInt truncates too: -7.75 gives -7.
    EXPECT_EQ(SingleToInt(-7.75f), -7);
    EXPECT_EQ(IntToFP(INT32_MIN), -2147483648.0);
    EXPECT_EQ(RuntimeAbs(-3.5), 3.5);
    EXPECT_EQ(RuntimeMax(1, 2), 2);
    EXPECT_EQ(RuntimeMin(1, 2), 1);
}

// The generator is the minimal-standard one: from seed 1 the 10,000th seed
// is 1,043,618,065.
TEST(Numbers, SchrageStepMatchesWideArithmetic) {
    int32_t seed = 1;
    for (int i = 0; i < 10000; ++i) {
        const int32_t next = rt::next_minimal_standard(seed);
        // Each step must equal the 64-bit product reduced modulo 2147483647.
        ASSERT_EQ(next, static_cast<int32_t>(int64_t{seed} * 16807 % 2147483647)) << seed;
        seed = next;
    }
    EXPECT_EQ(seed, 1043618065);
    // 2147483646 is -1 modulo 2147483647, so the next seed is 2147483647 - 16807.
    EXPECT_EQ(rt::next_minimal_standard(2147483646), 2147466840);
}

TEST(Numbers, RndTakesLowTwentyBitsOfTheSeed) {
    rt::seed_rnd(1);
    // rnd advances the seed once and scales its low 20 bits by 2^20, so from seed 1 the first
    // value is 16807 / 1048576 and every value lies in [0, 1).
    EXPECT_EQ(rnd(), (16807 & 0xFFFFF) / 1048576.0);
    rt::seed_rnd(42);
    int32_t seed = 42;
    for (int i = 0; i < 1000; ++i) {
        seed = rt::next_minimal_standard(seed);
        const double value = rnd();
        ASSERT_EQ(value, (seed & 0xFFFFF) / 1048576.0);
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

TEST(Numbers, RndNeverSticksOnDegenerateSeeds) {
    // Under the plain step 0 maps to itself and INT32_MAX equals the modulus; two successive
    // values must still differ for each seed, -1 included.
    for (int32_t seed : {0, INT32_MAX, -1}) {
        rt::seed_rnd(seed);
        const double first = rnd();
        EXPECT_NE(rnd(), first) << seed;
    }
}

// ---- The string map ------------------------------------------------------------

TEST(StringMapTest, HashFoldsAsciiAndSignExtendsBytes) {
    struct Case {
        const char* key;
        uint32_t hash;
    } cases[] = {
        {"", 0},
        {"ab", (uint32_t('A') * 4) ^ 'B'},
        {"AB", (uint32_t('A') * 4) ^ 'B'},
        {"\xE9", 0xFFFFFFE9u},
        {"a\xE9", (uint32_t('A') * 4) ^ 0xFFFFFFE9u},
    };
    // Each byte is folded to upper case if ASCII, sign-extended if above 0x7F, and mixed in as
    // hash * 4 XOR byte; "ab" gives ('A' * 4) ^ 'B', and 0xE9 alone gives 0xFFFFFFE9.
    for (const Case& c : cases)
        EXPECT_EQ(rt::StringMap::hash(c.key), c.hash) << c.key;
}

TEST(StringMapTest, FindsKeysIgnoringCase) {
    rt::StringMap map;
    int button = 0;
    int canvas = 0;
    map.insert("PBok", &button);
    map.insert("CVmain", &canvas);
    // Keys match ignoring case whether looked up as char text or as a String; a prefix and the
    // empty key find nothing.
    EXPECT_EQ(map.find("pbOK"), &button);
    EXPECT_EQ(map.find("CVMAIN"), &canvas);
    Owned key("cvmain");
    EXPECT_EQ(map.find(key.get()), &canvas);
    EXPECT_EQ(map.find("CVmai"), nullptr);
    EXPECT_EQ(map.find(""), nullptr);
    EXPECT_EQ(map.size(), 2);
}

TEST(StringMapTest, FirstEntryWinsUntilRemoved) {
    rt::StringMap map;
    int first = 0;
    int second = 0;
    map.insert("name", &first);
    // A second key equal ignoring case is stored beside the first rather than over it, and find
    // returns the older entry.
    map.insert("NAME", &second);
    EXPECT_EQ(map.find("Name"), &first);
    // Removing takes the older entry first, after which the newer one is found.
    EXPECT_TRUE(map.remove("nAmE"));
    EXPECT_EQ(map.find("Name"), &second);
    EXPECT_TRUE(map.remove("name"));
    EXPECT_FALSE(map.remove("name"));
    EXPECT_EQ(map.size(), 0);
}

TEST(StringMapTest, SetReplacesAndWalkKeepsInsertionOrder) {
    rt::StringMap map;
    int values[4] = {};
    map.set("Zeta", &values[0]);
    map.set("alpha", &values[1]);
    map.set("Mid", &values[2]);
    // set on an existing key replaces its value but keeps its first spelling and place, so three
    // entries remain and the walk shows "Zeta", not "ZETA".
    map.set("ZETA", &values[3]);
    EXPECT_EQ(map.size(), 3);
    EXPECT_EQ(map.find("zeta"), &values[3]);
    EXPECT_TRUE(map.remove("ALPHA"));
    std::vector<std::string> keys;
    map.for_each([&](std::string_view key, void*) { keys.emplace_back(key); });
    // for_each visits in insertion order and skips removed entries.
    EXPECT_EQ(keys, (std::vector<std::string>{"Zeta", "Mid"}));
    EXPECT_EQ(map.find("mid"), &values[2]);
}

TEST(StringMapTest, ManyKeysSharingBucketsAllResolve) {
    const int32_t before = RuntimeDebugMemoryUsed();
    {
        rt::StringMap map;
        std::vector<int> values(2000);
        for (int i = 0; i < 2000; ++i)
            map.insert("Control" + std::to_string(i), &values[i]);
        // Removes 0, 7 and so on up to 1995: 286 keys, leaving 1714.
        for (int i = 0; i < 2000; i += 7)
            ASSERT_TRUE(map.remove("control" + std::to_string(i))) << i;
        for (int i = 0; i < 2000; ++i) {
            void* expected = i % 7 ? &values[i] : nullptr;
            ASSERT_EQ(map.find("CONTROL" + std::to_string(i)), expected) << i;
        }
        int visited = 0;
        map.for_each([&](std::string_view, void*) { ++visited; });
        EXPECT_EQ(visited, 2000 - 286);
    }
    EXPECT_EQ(RuntimeDebugMemoryUsed(), before); // the map released its keys
}

} // namespace
