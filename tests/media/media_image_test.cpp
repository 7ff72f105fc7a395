// A fixture image whose picture and sound items the image builder made from
// PNG and WAV files: it draws nothing itself, but plays a sound to its end,
// loops and stops another, and writes and reads back a text file in the
// preferences folder, on the headless backend's recording device.
#include "fixture_image.h"
#include "runtime/graphics/graphics.h"
#include "runtime/objects/objects.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr platform::Color kRed = platform::rgb(255, 0, 0);
constexpr platform::Color kWhite = platform::rgb(255, 255, 255);
constexpr platform::Color kGreen = platform::rgb(0, 128, 0);

// A 16-bit stereo 44,100 Hz WAV file of `seconds` holding one value, so
// that the builder has to convert rate, channels and sample format.
void write_wav(const std::string& path, double seconds, int16_t value) {
    uint32_t frames = uint32_t(seconds * 44100);
    uint32_t data_bytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + data_bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);         // PCM
    u16(2);         // channels
    u32(44100);     // rate
    u32(44100 * 4); // bytes per second
    u16(4);         // block
    u16(16);        // bits
    out << "data";
    u32(data_bytes);
    for (uint32_t i = 0; i < frames * 2; ++i)
        u16(uint16_t(value));
}

// A 39 x 55 red card with a white 5 x 5 square at (2, 2).
void write_card_png(const std::string& path) {
    std::string error;
    platform::BitmapId b = platform::create_bitmap(39, 55, 32, nullptr, 0, error);
    platform::DcId dc = platform::create_bitmap_dc(b);
    platform::fill_rect(dc, {0, 0, 39, 55}, kRed);
    platform::fill_rect(dc, {2, 2, 7, 7}, kWhite);
    platform::release_dc(dc);
    ASSERT_TRUE(platform::write_png(b, path, error)) << error;
    platform::destroy_bitmap(b);
}

// Samples within 3 of `value` (the converter may round a little either way).
ptrdiff_t count_near(const std::vector<uint8_t>& samples, int value) {
    return std::count_if(samples.begin(), samples.end(),
                         [value](uint8_t s) { return std::abs(int(s) - value) <= 3; });
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string manifest_with_sources(const fixture::TempFolder& folder) {
    std::string text = read_file(MEDIA_MANIFEST);
    for (const char* name : {"card.png", "click.wav", "hum.wav"}) {
        std::string quoted = std::string("\"") + name + "\"";
        for (size_t at; (at = text.find(quoted)) != std::string::npos;)
            text.replace(at, quoted.size(), "\"" + folder.file(name) + "\"");
    }
    return text;
}

struct Results {
    int32_t width;
    int32_t height;
    int32_t same_picture;
    int32_t one_shot_polls;
    int32_t loop_still_playing;
    int32_t loop_stopped;
    int32_t file_existed;
    int32_t file_exists;
    rt::String* lines[3];
};

// The colours of the picture drawn at (0, 0) over green, at `points`.
std::vector<platform::Color> drawn_colours(rt::Object* picture,
                                           std::initializer_list<platform::Point> points) {
    rt::Object* target = newPicture(39, 55, 32);
    platform::BitmapId bitmap = rt::graphics::offscreen_bitmap(target);
    platform::DcId dc = platform::create_bitmap_dc(bitmap);
    platform::fill_rect(dc, {0, 0, 39, 55}, kGreen);
    rt::graphics::draw_picture(picture, dc, {0, 0, 39, 55}, {0, 0, 39, 55});
    platform::release_dc(dc);
    std::vector<platform::Color> out;
    for (platform::Point p : points) {
        platform::Color c = 0;
        platform::bitmap_pixel(bitmap, p.x, p.y, c);
        out.push_back(c);
    }
    RuntimeUnlockObject(target);
    return out;
}

TEST(MediaImage, PlaysSoundsDrawsItsPicturesAndKeepsAFileInThePreferencesFolder) {
    fixture::TempFolder sources, config;
    write_card_png(sources.file("card.png"));
    write_wav(sources.file("click.wav"), 0.1, 0x2000); // unsigned 8-bit: about 160
    write_wav(sources.file("hum.wav"), 0.05, -0x2000); // unsigned 8-bit: about 96
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    fixture::Loaded image = fixture::load(MEDIA_FIXTURE, manifest_with_sources(sources));
    ASSERT_NE(image.entry, nullptr);
    platform::headless::take_recorded_sound();

    auto* results = reinterpret_cast<Results* (*)()>(image.entry)();

    EXPECT_EQ(results->width, 39);
    EXPECT_EQ(results->height, 55);
    EXPECT_TRUE(results->same_picture);
    // Each poll handles one message or moves the idle clock on by 1 ms.
    EXPECT_GE(results->one_shot_polls, 90);
    EXPECT_LE(results->one_shot_polls, 110);
    EXPECT_TRUE(results->loop_still_playing);
    EXPECT_TRUE(results->loop_stopped);
    std::vector<uint8_t> played = platform::headless::take_recorded_sound();
    EXPECT_NEAR(count_near(played, 160), 2205, 10);
    EXPECT_GE(count_near(played, 96), 22050 / 2 - 50);

    EXPECT_FALSE(results->file_existed);
    EXPECT_TRUE(results->file_exists);
    EXPECT_EQ(rt::to_std_string(results->lines[0]), "first line");
    EXPECT_EQ(rt::to_std_string(results->lines[1]), "second line");
    EXPECT_EQ(rt::to_std_string(results->lines[2]), "");
    EXPECT_EQ(read_file(config.file("quillmoor/media-app.txt")), "first line\r\nsecond line\r\n");
    for (rt::String* line : results->lines)
        RuntimeUnlockString(line);

    // The pictures the builder made from the PNG: white copied by the plain
    // one, left out by the one whose manifest entry is transparent.
    rt::Object* card = RuntimePictureReference(1);
    rt::Object* see_through = RuntimePictureReference(4);
    EXPECT_EQ(drawn_colours(card, {{0, 0}, {3, 3}, {38, 54}}),
              (std::vector<platform::Color>{kRed, kWhite, kRed}));
    EXPECT_EQ(drawn_colours(see_through, {{0, 0}, {3, 3}, {38, 54}}),
              (std::vector<platform::Color>{kRed, kGreen, kRed}));
    RuntimeUnlockObject(card);
    RuntimeUnlockObject(see_through);
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
