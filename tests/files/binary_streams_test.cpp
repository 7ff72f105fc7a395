// Binary streams: numbers in both byte orders against bytes written by
// hand, reads that run past the end of the file, position and length, and
// streams that are read-only, closed or never opened.
#include "files_test_support.h"

#include <climits>

using namespace files_test;

namespace {

ObjectRef open_binary(const std::string& path, bool read_write) {
    ObjectRef item(rt::files::new_folder_item(path));
    return ObjectRef(FolderItemOpenBinaryFile(item.get(), read_write));
}

ObjectRef create_binary(const std::string& path) {
    ObjectRef item(rt::files::new_folder_item(path));
    return ObjectRef(FolderItemCreateBinaryFile(item.get(), nullptr));
}

// A short, a long, a double (1.5 is 3F F8 00 .. 00 most significant first),
// a byte and a length-prefixed text, written and read in each byte order.
TEST(BinaryStream, NumbersAndTextsInEitherByteOrder) {
    TempFolder folder;
    struct Case {
        bool little_endian;
        std::string bytes;
    };
    const Case cases[] = {
        {true, std::string("\x02\x01"
                           "\xFE\xFF\xFF\xFF"
                           "\x00\x00\x00\x00\x00\x00\xF8\x3F"
                           "\x81"
                           "\x02OK",
                           18)},
        {false, std::string("\x01\x02"
                            "\xFF\xFF\xFF\xFE"
                            "\x3F\xF8\x00\x00\x00\x00\x00\x00"
                            "\x81"
                            "\x02OK",
                            18)},
    };
    for (const Case& c : cases) {
        std::string path = folder.file(c.little_endian ? "little" : "big");
        {
            ObjectRef s = create_binary(path);
            ASSERT_TRUE(s);
            binaryStreamLittleEndianSetter(s.get(), 0, c.little_endian);
            BinaryStreamWriteShort(s.get(), 0x0102);
            BinaryStreamWriteLong(s.get(), -2);
            BinaryStreamWriteDouble(s.get(), 1.5);
            BinaryStreamWriteByte(s.get(), 0x181); // only the low byte
            BinaryStreamWritePString(s.get(), StringRef("OK"));
        }
        EXPECT_EQ(read_file(path), c.bytes) << c.little_endian;
        ObjectRef s = open_binary(path, false);
        ASSERT_TRUE(s);
        binaryStreamLittleEndianSetter(s.get(), 0, c.little_endian);
        EXPECT_EQ(BinaryStreamReadShort(s.get()), 0x0102);
        EXPECT_EQ(BinaryStreamReadLong(s.get()), -2);
        EXPECT_EQ(BinaryStreamReadDouble(s.get()), 1.5);
        EXPECT_EQ(BinaryStreamReadByte(s.get()), 0x81); // a byte reads as 0 to 255
        EXPECT_EQ(take(BinaryStreamReadPString(s.get())), "OK");
        EXPECT_TRUE(binaryStreamEOFGetter(s.get(), 0));
    }
}

TEST(BinaryStream, NewStreamsAreLittleEndian) {
    TempFolder folder;
    ObjectRef s = create_binary(folder.file("f"));
    EXPECT_TRUE(binaryStreamLittleEndianGetter(s.get(), 0));
}

// Whatever count is asked for, only the bytes that are there are read;
// numbers that run past the end read the missing bytes as 0.
TEST(BinaryStream, ReadsPastTheEndGiveWhatIsThere) {
    TempFolder folder;
    write_file(folder.file("short"), std::string("\x05\x01\x02", 3));
    struct Case {
        const char* name;
        int32_t position;
        std::string (*read)(rt::Object* s);
        std::string expected;
        bool at_end = true;
    };
    const Case cases[] = {
        {"more than is left", 1, [](rt::Object* s) { return take(BinaryStreamRead(s, 100)); },
         std::string("\x01\x02", 2)},
        {"the largest count", 0, [](rt::Object* s) { return take(BinaryStreamRead(s, INT32_MAX)); },
         std::string("\x05\x01\x02", 3)},
        {"a negative count", 0, [](rt::Object* s) { return take(BinaryStreamRead(s, -1)); }, "",
         false},
        {"past the end", 10, [](rt::Object* s) { return take(BinaryStreamRead(s, 1)); }, ""},
        {"a text longer than the file", 0,
         [](rt::Object* s) { return take(BinaryStreamReadPString(s)); },
         std::string("\x01\x02", 2)},
        {"a long with two bytes left", 1,
         [](rt::Object* s) { return std::to_string(BinaryStreamReadLong(s)); },
         std::to_string(0x0201)},
    };
    for (const Case& c : cases) {
        ObjectRef s = open_binary(folder.file("short"), false);
        ASSERT_TRUE(s);
        binaryStreamPositionSetter(s.get(), 0, c.position);
        EXPECT_EQ(c.read(s.get()), c.expected) << c.name;
        EXPECT_EQ(binaryStreamEOFGetter(s.get(), 0), c.at_end) << c.name;
    }
}

TEST(BinaryStream, PositionAndLengthMoveAndResizeTheFile) {
    TempFolder folder;
    write_file(folder.file("f"), "abcdef");
    ObjectRef s = open_binary(folder.file("f"), true);
    ASSERT_TRUE(s);
    EXPECT_EQ(binaryStreamLengthGetter(s.get(), 0), 6);
    binaryStreamPositionSetter(s.get(), 0, 2);
    BinaryStreamWrite(s.get(), StringRef("XY"));
    EXPECT_EQ(binaryStreamPositionGetter(s.get(), 0), 4);
    binaryStreamPositionSetter(s.get(), 0, -5); // a negative position is 0
    EXPECT_EQ(take(BinaryStreamRead(s.get(), 3)), "abX");
    binaryStreamLengthSetter(s.get(), 0, 3);
    EXPECT_EQ(read_file(folder.file("f")), "abX");
    binaryStreamPositionSetter(s.get(), 0, 5); // writing beyond the end fills with zeros
    BinaryStreamWriteByte(s.get(), 'Z');
    EXPECT_EQ(read_file(folder.file("f")), std::string("abX\0\0Z", 6));
    binaryStreamLengthSetter(s.get(), 0, -1); // refused
    EXPECT_EQ(binaryStreamLengthGetter(s.get(), 0), 6);
}

TEST(BinaryStream, TextsLongerThan255BytesAreCut) {
    TempFolder folder;
    ObjectRef s = create_binary(folder.file("p"));
    BinaryStreamWritePString(s.get(), StringRef(std::string(300, 'q')));
    binaryStreamPositionSetter(s.get(), 0, 0);
    EXPECT_EQ(take(BinaryStreamReadPString(s.get())), std::string(255, 'q'));
    EXPECT_EQ(binaryStreamLengthGetter(s.get(), 0), 256);
}

// A read-only stream writes nothing, a closed one reads "" and 0 and
// writes nothing, and what cannot be opened as a regular file gives nil.
TEST(BinaryStream, ReadOnlyClosedAndUnopenableStreams) {
    TempFolder folder;
    write_file(folder.file("f"), "abc");
    ObjectRef read_only = open_binary(folder.file("f"), false);
    ASSERT_TRUE(read_only);
    BinaryStreamWrite(read_only.get(), StringRef("XYZ"));
    BinaryStreamWriteLong(read_only.get(), 7);
    binaryStreamLengthSetter(read_only.get(), 0, 0);
    EXPECT_EQ(read_file(folder.file("f")), "abc");

    ObjectRef s = open_binary(folder.file("f"), true);
    BinaryStreamClose(s.get());
    BinaryStreamClose(s.get());
    BinaryStreamWrite(s.get(), StringRef("XYZ"));
    EXPECT_EQ(take(BinaryStreamRead(s.get(), 3)), "");
    EXPECT_EQ(BinaryStreamReadLong(s.get()), 0);
    EXPECT_TRUE(binaryStreamEOFGetter(s.get(), 0));
    EXPECT_EQ(binaryStreamLengthGetter(s.get(), 0), 0);
    EXPECT_EQ(read_file(folder.file("f")), "abc");

    EXPECT_FALSE(open_binary(folder.file("missing"), false));
    EXPECT_FALSE(open_binary(folder.path(), false)); // a folder
    EXPECT_FALSE(create_binary(folder.file("no-such-folder/f")));
    EXPECT_EQ(FolderItemOpenBinaryFile(nullptr, false), nullptr);
    EXPECT_EQ(BinaryStreamReadByte(nullptr), 0);
}

} // namespace
