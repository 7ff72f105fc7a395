// The description-stream encoding and the project settings it carries.
#include "runtime/image/packed_stream.h"
#include "runtime/image/project_settings.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(PackedStream, IntegersRoundTripThroughEveryLength) {
    // The values sit at each boundary where the encoded length changes, plus both extremes. Each
    // one must use up exactly the bytes that were written.
    for (int32_t value : {0, 1, 63, 64, -1, -63, -64, 8191, 8192, 1 << 20, (1 << 27) + 5, INT_MAX,
                          -INT_MAX, INT_MIN}) {
        rt::PackedWriter out;
        out.integer(value);
        rt::PackedReader in(out.bytes().data(), out.bytes().size());
        EXPECT_EQ(in.integer(), value);
        EXPECT_TRUE(in.at_end()) << value;
        EXPECT_FALSE(in.failed()) << value;
    }
}

TEST(PackedStream, ReadsTheDocumentedBytes) {
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t value;
    } cases[] = {
        {{0x06}, 6},
        {{0x45}, -5},
        {{0x8B, 0x01}, 75},   // 11 + (1 << 6)
        {{0xC0, 0x02}, -128}, // negative, 0 + (2 << 6)
        {{0x80, 0x80, 0x01}, 1 << 13},
    };
    for (const Case& c : cases) {
        rt::PackedReader in(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(in.integer(), c.value);
    }
}

TEST(PackedStream, TruncatedInputReadsAsZeroAndFails) {
    // The text claims 197 bytes but only 2 follow; the read fails and every later read returns 0.
    const uint8_t bytes[] = {0x85, 0x03, 'a', 'b'}; // text of 5 + (3 << 6) bytes
    rt::PackedReader in(bytes, sizeof bytes);
    EXPECT_EQ(in.text(), "");
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.byte(), 0);
    rt::PackedReader more({}, 0);
    EXPECT_EQ(more.big_endian_word(), 0u);
    EXPECT_TRUE(more.failed());
}

// The fields are written in the order apply_project_settings reads them: a flag byte, two
// big-endian words (the second is the script code), one file type of four texts, the messages, a
// byte, then the title.
std::vector<uint8_t> settings_stream(uint32_t script_code, std::vector<std::string> messages,
                                     std::string title) {
    rt::PackedWriter out;
    out.byte(1);
    out.big_endian_word(0);
    out.big_endian_word(script_code);
    out.integer(1);
    for (const char* s : {"Quillmoor Game", "QMW2", "QMWG", "qmp"})
        out.text(s);
    out.integer(int32_t(messages.size()));
    for (const auto& m : messages)
        out.text(m);
    // This byte comes back as multi_document, which is why the test expects false.
    out.byte(0);
    out.text(title);
    return out.bytes();
}

TEST(ProjectSettings, ReadsEveryField) {
    auto stream = settings_stream(34, {"", "", "", "", "Class %1"}, "Quillmoor - ALPHA");
    ASSERT_TRUE(rt::apply_project_settings(stream.data(), uint32_t(stream.size())));
    const rt::ProjectSettings& s = rt::project_settings();
    EXPECT_EQ(s.layout_flag, 1);
    EXPECT_EQ(s.font_charset, 204);
    ASSERT_EQ(s.file_types.size(), 1u);
    EXPECT_EQ(s.file_types[0].extensions, "qmp");
    EXPECT_EQ(rt::project_message(4), "Class %1");
    // An index past the five messages reads as an empty string rather than failing.
    EXPECT_EQ(rt::project_message(5), "");
    EXPECT_FALSE(s.multi_document);
    EXPECT_EQ(s.title, "Quillmoor - ALPHA");
    // Dropping the last three bytes cuts the title short, so applying the settings must fail.
    stream.resize(stream.size() - 3);
    EXPECT_FALSE(rt::apply_project_settings(stream.data(), uint32_t(stream.size())));
    // The settings are global, so they are reset to keep them out of other tests.
    rt::reset_project_settings();
}

TEST(ProjectSettings, ScriptCodesChooseTheFontCharacterSet) {
    std::pair<uint32_t, int32_t> cases[] = {{12, 177}, {13, 128}, {14, 178}, {16, 161},
                                            {19, 162}, {21, 136}, {24, 222}, {34, 204},
                                            {0, 1},    {1, 1},    {99, 1}};
    for (auto [script, charset] : cases)
        EXPECT_EQ(rt::charset_for_script(script), charset) << script;
}

} // namespace
