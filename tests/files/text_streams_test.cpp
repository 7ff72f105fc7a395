// Text streams: line ends of every kind, also across the 1,024-byte buffer,
// long lines, NUL bytes, the delimiter and closed streams.
#include "files_test_support.h"

#include <vector>

using namespace files_test;

namespace {

// Gtest's ASSERT macros cannot be used in a function that returns a value, so a failed open is
// recorded with EXPECT and the reads go on. Each String that is read is released through take.
std::vector<std::string> read_lines(const std::string& path, size_t count) {
    ObjectRef item(rt::files::new_folder_item(path));
    ObjectRef stream(FolderItemOpenTextFile(item.get()));
    EXPECT_TRUE(stream);
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i)
        lines.push_back(take(TextInputStreamReadLine(stream.get())));
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    // The reading test adds two more empty strings to check that reads past the end keep returning
    // "".
    std::vector<std::string> lines; // then "" twice
};

std::vector<LineCase> line_cases() {
    // With 1023 bytes of 'x', the CR is byte 1024, the last byte of the first buffer fill. The
    // byte after it only arrives with the next fill, so the LF must still be joined to the CR:
    // "x…x\r\nnext" reads as the 1023 x's and then "next", not as an extra empty line.
    std::string x1023(1023, 'x');
    // At 3000 bytes, this line fills the 1024-byte buffer twice before its LF.
    std::string long_line(3000, 'y');
    // The length constructor keeps the NUL; std::string("A\0B\nC", 5) is five bytes, where
    // building it from a C string would stop at "A".
    return {
        {"cr lf, lf and no final end", "A\r\nB\nC", {"A", "B", "C"}},
        {"cr alone", "A\rB\r", {"A", "B"}},
        {"lf cr is two ends", "A\n\rB", {"A", "", "B"}},
        {"blank lines", "\n\nZ\r\n", {"", "", "Z"}},
        {"cr at byte 1024, lf at 1025", x1023 + "\r\nnext", {x1023, "next"}},
        {"cr at byte 1024, other byte at 1025", x1023 + "\rnext", {x1023, "next"}},
        {"line longer than the buffer", long_line + "\nend", {long_line, "end"}},
        {"nul bytes stay in the line", std::string("A\0B\nC", 5), {std::string("A\0B", 3), "C"}},
    };
}

TEST(TextInputStream, ReadsEveryKindOfLineEnd) {
    TempFolder folder;
    for (const LineCase& c : line_cases()) {
        SCOPED_TRACE(c.name);
        write_file(folder.file("t.txt"), c.bytes);
        std::vector<std::string> expected = c.lines;
        // Two extra reads past the end must each return "".
        expected.push_back("");
        expected.push_back("");
        EXPECT_EQ(read_lines(folder.file("t.txt"), expected.size()), expected);
    }
}

TEST(TextInputStream, EndOfFileAndReadAllSeeTheBufferedBytes) {
    TempFolder folder;
    // "first\n" is 6 bytes, so the first 1024-byte fill also takes 1018 bytes of the body. EOF
    // must still be false after ReadLine, and ReadAll must return those buffered bytes followed by
    // the rest of the file.
    std::string body(1500, 'q');
    write_file(folder.file("t.txt"), "first\n" + body);
    ObjectRef item(rt::files::new_folder_item(folder.file("t.txt")));
    ObjectRef stream(FolderItemOpenTextFile(item.get()));
    EXPECT_EQ(take(TextInputStreamReadLine(stream.get())), "first");
    EXPECT_FALSE(TextInputStreamEOF(stream.get()));
    EXPECT_EQ(take(TextInputStreamReadAll(stream.get())), body);
    EXPECT_TRUE(TextInputStreamEOF(stream.get()));
}

TEST(TextInputStream, ClosedStreamReadsEmptyAndClosingTwiceIsHarmless) {
    TempFolder folder;
    write_file(folder.file("t.txt"), "a\nb\n");
    ObjectRef item(rt::files::new_folder_item(folder.file("t.txt")));
    ObjectRef stream(FolderItemOpenTextFile(item.get()));
    // The second Close must do nothing. After closing, reads return "" and EOF is true even though
    // the file still had lines.
    TextInputStreamClose(stream.get());
    TextInputStreamClose(stream.get());
    EXPECT_EQ(take(TextInputStreamReadLine(stream.get())), "");
    EXPECT_TRUE(TextInputStreamEOF(stream.get()));
}

TEST(TextInputStream, FilesThatCannotBeOpenedGiveNil) {
    TempFolder folder;
    ObjectRef missing(rt::files::new_folder_item(folder.file("missing.txt")));
    ObjectRef a_folder(rt::files::new_folder_item(folder.path()));
    // /dev/zero exists but is a device rather than a regular file, so opening it as text gives
    // nil, as a folder and a missing file do.
    ObjectRef device(rt::files::new_folder_item("/dev/zero"));
    EXPECT_EQ(FolderItemOpenTextFile(missing.get()), nullptr);
    EXPECT_EQ(FolderItemOpenTextFile(a_folder.get()), nullptr);
    EXPECT_EQ(FolderItemOpenTextFile(device.get()), nullptr);
    EXPECT_EQ(FolderItemOpenTextFile(nullptr), nullptr);
    EXPECT_EQ(TextInputStreamReadLine(nullptr), nullptr);
}

TEST(TextOutputStream, EndsLinesWithTheDelimiterOrCrLf) {
    TempFolder folder;
    ObjectRef item(rt::files::new_folder_item(folder.file("out.txt")));
    {
        ObjectRef stream(FolderItemCreateTextFile(item.get()));
        ASSERT_TRUE(stream);
        // The first line ends with the default CR LF. After the delimiter is set to "\n",
        // WriteLine uses LF, Write adds no ending, and WriteLine with nil writes only the
        // delimiter. The write after Close adds nothing, giving "one\r\ntwo\nthree\n".
        TextOutputStreamWriteLine(stream.get(), StringRef("one"));
        textOutputStreamDelimiterSetter(stream.get(), 0, StringRef("\n"));
        EXPECT_EQ(take(textOutputStreamDelimiterGetter(stream.get(), 0)), "\n");
        TextOutputStreamWriteLine(stream.get(), StringRef("two"));
        TextOutputStreamWrite(stream.get(), StringRef("three"));
        TextOutputStreamWriteLine(stream.get(), nullptr);
        TextOutputStreamClose(stream.get());
        TextOutputStreamWriteLine(stream.get(), StringRef("after close"));
    }
    EXPECT_EQ(read_file(folder.file("out.txt")), "one\r\ntwo\nthree\n");
}

TEST(TextOutputStream, CreateTruncatesAndAppendKeeps) {
    TempFolder folder;
    write_file(folder.file("out.txt"), "old contents");
    ObjectRef item(rt::files::new_folder_item(folder.file("out.txt")));
    {
        // Create empties the existing "old contents". When the ObjectRef goes out of scope,
        // releasing the still-open stream closes it, so "new\r\n" is on disk before the append
        // opens the file.
        ObjectRef stream(FolderItemCreateTextFile(item.get()));
        TextOutputStreamWriteLine(stream.get(), StringRef("new"));
    } // released while open: closed then
    {
        ObjectRef stream(FolderItemAppendTextFile(item.get()));
        TextOutputStreamWriteLine(stream.get(), StringRef("more"));
    }
    EXPECT_EQ(read_file(folder.file("out.txt")), "new\r\nmore\r\n");
    // Creating a file fails with nil when its folder does not exist.
    ObjectRef in_missing_folder(rt::files::new_folder_item(folder.file("no/such/out.txt")));
    EXPECT_EQ(FolderItemCreateTextFile(in_missing_folder.get()), nullptr);
}

// A stream written and read back gives the lines it was given.
TEST(TextStreams, RoundTripOfLinesAcrossTheBuffer) {
    TempFolder folder;
    ObjectRef item(rt::files::new_folder_item(folder.file("round.txt")));
    std::vector<std::string> lines;
    // Line i is (i % 37) copies of one letter followed by the number, so lengths vary and the 300
    // lines together go well past one buffer; for example, i = 40 gives "ooo40".
    for (int i = 0; i < 300; ++i)
        lines.push_back(std::string(size_t(i % 37), char('a' + i % 26)) + std::to_string(i));
    {
        ObjectRef out(FolderItemCreateTextFile(item.get()));
        for (const std::string& line : lines)
            TextOutputStreamWriteLine(out.get(), StringRef(line));
    }
    EXPECT_EQ(read_lines(folder.file("round.txt"), lines.size()), lines);
}

} // namespace
