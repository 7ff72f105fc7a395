// The rendered assets as the image will hold them: every picture item at its
// exact size at 1x, 2x and 3x, in colours that 5-5-5 stores exactly and
// without the pure white that the picture format treats as transparent
// (no item of the game is drawn transparent); every sound item as unsigned
// 8-bit mono 22,050 Hz, of a usable length and level, looped sounds without
// a step at the seam; the instruction topics with their fixed headings.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kAssets = ASSETS_DIR;

struct PictureItem {
    int item;
    const char* name;
    int width, height;
};

// The picture items of the game and their sizes.
const PictureItem kPictures[] = {
    {4, "cardBack1", 39, 55},
    {5, "cardBack2", 39, 55},
    {6, "cardBack3", 39, 55},
    {7, "cardBack4", 39, 55},
    {8, "cardBack5", 39, 55},
    {9, "cardBack6", 39, 55},
    {10, "cardBack7", 39, 55},
    {11, "cardBack8", 39, 55},
    {12, "cardBack9", 39, 55},
    {13, "cardBack10", 39, 55},
    {14, "cardBack11", 39, 55},
    {15, "cardBack12", 39, 55},
    {16, "cardBack13", 39, 55},
    {17, "cardBack14", 39, 55},
    {18, "cardBack15", 39, 55},
    {19, "cardBack16", 39, 55},
    {20, "cardBack17", 39, 55},
    {21, "cardBack18", 39, 55},
    {22, "cardBack19", 39, 55},
    {23, "cardBack20", 39, 55},
    {24, "cardBack21", 39, 55},
    {25, "cardBack22", 39, 55},
    {26, "cardFaces", 507, 220},
    {28, "boardBackdrop", 721, 505},
    {29, "victoryBanner", 454, 82},
    {32, "legalMoveMark", 39, 55},
    {33, "cardFacesDimmed", 507, 220},
    {39, "emptyGridSpace", 39, 55},
    {40, "emptySideSpace", 39, 55},
    {43, "aboutBackdrop", 167, 300},
    {44, "icon", 32, 32},
    {45, "diagramBooks", 270, 146},
    {46, "diagramHand", 165, 91},
    {47, "diagramLegalMoves", 175, 222},
    {48, "diagramOrphans", 55, 71},
    {49, "diagramCheating", 345, 148},
    {50, "diagramStatistics", 271, 299},
    {51, "diagramSettingsGeneral", 225, 269},
    {52, "diagramNewGameOptions", 215, 142},
    {53, "diagramCardBacks", 215, 142},
    {54, "diagramOtherOptions", 345, 195},
    {55, "diagramStrategy", 175, 127},
};

struct SoundItem {
    int item;
    const char* name;
    bool looped;
};

const SoundItem kSounds[] = {
    {2, "sndPlace", false},    {3, "sndIllegal", false},   {27, "sndDeal", false},
    {30, "sndHold", true},     {34, "sndFanfare", true},   {35, "sndVictory", false},
    {36, "sndShuffle", false}, {37, "sndDealDown", false}, {38, "sndBookCard", false},
    {41, "sndOrphans", false}, {42, "sndUndo", false},
};

std::string numbered(int item, const char* name) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", item);
    return std::string(number) + "-" + name;
}

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; // 3 bytes a pixel, rows top down
};

bool read_png(const std::string& path, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

// A channel value that a 5-bit channel widened as q << 3 | q >> 2 produces.
bool is_555(uint8_t v) {
    const int q = v >> 3;
    return (q << 3 | q >> 2) == v;
}

class PictureTest : public ::testing::TestWithParam<PictureItem> {};

TEST_P(PictureTest, ExistsAtEachScaleInExact555ColoursWithoutTransparentWhite) {
    const PictureItem& p = GetParam();
    for (int scale = 1; scale <= 3; ++scale) {
        const std::string file = kAssets + "/pictures/" + numbered(p.item, p.name) +
                                 (scale > 1 ? "@" + std::to_string(scale) + "x" : "") + ".png";
        SCOPED_TRACE(file);
        Image image;
        ASSERT_TRUE(read_png(file, image));
        EXPECT_EQ(image.width, p.width * scale);
        EXPECT_EQ(image.height, p.height * scale);
        int not_555 = 0, white = 0;
        for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
            const uint8_t r = image.rgb[i], g = image.rgb[i + 1], b = image.rgb[i + 2];
            not_555 += !(is_555(r) && is_555(g) && is_555(b));
            white += (r >> 3) == 31 && (g >> 3) == 31 && (b >> 3) == 31;
        }
        EXPECT_EQ(not_555, 0) << "pixels that 5-5-5 would change";
        EXPECT_EQ(white, 0) << "pixels that would draw as transparent";
    }
}

INSTANTIATE_TEST_SUITE_P(Items, PictureTest, ::testing::ValuesIn(kPictures), [](const auto& info) {
    return numbered(info.param.item, info.param.name).substr(3) + "_" +
           std::to_string(info.param.item);
});

struct Wave {
    uint16_t format = 0, channels = 0, block_align = 0, bits = 0;
    uint32_t rate = 0, byte_rate = 0;
    std::vector<uint8_t> samples;
};

uint32_t le32(const std::string& s, size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
           static_cast<uint8_t>(s[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

uint16_t le16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1])
                                                                   << 8);
}

// Reads the fmt and data chunks of a RIFF WAVE file, checking every length.
bool read_wav(const std::string& path, Wave& wave) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool have_fmt = false, have_data = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = le32(bytes, at + 4);
        if (size > bytes.size() - at - 8)
            return false;
        const size_t body = at + 8;
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            wave.format = le16(bytes, body);
            wave.channels = le16(bytes, body + 2);
            wave.rate = le32(bytes, body + 4);
            wave.byte_rate = le32(bytes, body + 8);
            wave.block_align = le16(bytes, body + 12);
            wave.bits = le16(bytes, body + 14);
            have_fmt = true;
        } else if (bytes.compare(at, 4, "data") == 0) {
            wave.samples.assign(bytes.begin() + body, bytes.begin() + body + size);
            have_data = true;
        }
        at = body + size + (size & 1);
    }
    return have_fmt && have_data;
}

// Loudness of the loudest 50 ms, around silence at 128.
double loudest_rms(const std::vector<uint8_t>& s) {
    const size_t window = 1102;
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += (s[i] - 128.0) * (s[i] - 128.0);
        if (i >= window)
            sum -= (s[i - window] - 128.0) * (s[i - window] - 128.0);
        best = std::max(best, std::sqrt(std::max(0.0, sum) / std::min(i + 1, window)));
    }
    return best;
}

class SoundTest : public ::testing::TestWithParam<SoundItem> {
  protected:
    Wave wave;
    void SetUp() override {
        const std::string file =
            kAssets + "/sounds/" + numbered(GetParam().item, GetParam().name) + ".wav";
        ASSERT_TRUE(read_wav(file, wave)) << file;
    }
};

TEST_P(SoundTest, IsUnsigned8BitMonoAt22050HzOfAnEffectsLength) {
    EXPECT_EQ(wave.format, 1);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.rate, 22050u);
    EXPECT_EQ(wave.byte_rate, 22050u);
    EXPECT_EQ(wave.block_align, 1);
    EXPECT_EQ(wave.bits, 8);
    const double seconds = wave.samples.size() / 22050.0;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, 3.3);
}

// Not silent, not clipped, and within a factor of two (6 dB) of the level
// every effect is made for, so that no sound drowns the others.
TEST_P(SoundTest, PlaysAtTheCommonLevelWithoutClipping) {
    const double level = loudest_rms(wave.samples);
    EXPECT_GT(level, 20.0);
    EXPECT_LT(level, 80.0);
    const auto clipped = std::count_if(wave.samples.begin(), wave.samples.end(),
                                       [](uint8_t v) { return v == 0 || v == 255; });
    EXPECT_EQ(clipped, 0);
}

// A loop jumps from its last sample to its first: that step must be no
// larger than the steps the sound takes anyway on either side of the seam.
// A one-shot sound must end in silence so that it stops without a click.
TEST_P(SoundTest, EndsWhereItsNextPlayBegins) {
    const std::vector<uint8_t>& s = wave.samples;
    ASSERT_GT(s.size(), 64u);
    if (!GetParam().looped) {
        EXPECT_LE(std::abs(s.back() - 128), 2) << "does not end in silence";
        return;
    }
    int usual = 0;
    for (size_t i = 1; i < 32; ++i) {
        usual = std::max(usual, std::abs(s[i] - s[i - 1]));
        usual = std::max(usual, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), usual + 1) << "step at the loop's seam";
}

// The effect goes through the platform's sound device unchanged: the
// headless recording device mixes it alone onto silence, once for a one-shot
// sound and over and over for a loop.
TEST_P(SoundTest, PlaysThroughTheRecordingDevice) {
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
    unsetenv("QUILLMOOR_AUDIO");
    std::string error;
    ASSERT_TRUE(platform::initialize(error)) << error;
    ASSERT_TRUE(platform::sound_device_open(error)) << error;
    platform::headless::take_recorded_sound();
    const std::vector<uint8_t>& s = wave.samples;
    const platform::SoundId id = platform::sound_create(s.data(), s.size(), error);
    ASSERT_NE(id, 0u) << error;
    const bool looped = GetParam().looped;
    const uint32_t ms = static_cast<uint32_t>(s.size() * 1000 / 22050) + 1;
    ASSERT_TRUE(platform::sound_play(id, looped));
    platform::headless::advance_clock(looped ? 2 * ms + 20 : ms + 20);
    EXPECT_EQ(platform::sound_is_playing(id), looped);
    platform::sound_stop(id);
    const std::vector<uint8_t> heard = platform::headless::take_recorded_sound();
    std::vector<uint8_t> expected = s;
    if (looped)
        expected.insert(expected.end(), s.begin(), s.end());
    EXPECT_NE(std::search(heard.begin(), heard.end(), expected.begin(), expected.end()),
              heard.end());
    platform::sound_destroy(id);
    platform::shutdown();
}

INSTANTIATE_TEST_SUITE_P(Items, SoundTest, ::testing::ValuesIn(kSounds), [](const auto& info) {
    return std::string(info.param.name) + "_" + std::to_string(info.param.item);
});

// The topics of the Instructions window in their fixed order and headings:
// each starts with its heading and an empty line, and none holds the "~"
// that separates topics in the stored text.
TEST(InstructionTopics, KeepTheirHeadingsAndOrder) {
    const char* const kHeadings[] = {"OBJECT OF THE GAME - BOOKS",
                                     "YOUR HAND",
                                     "LEGAL MOVES",
                                     "ORPHANED CARDS",
                                     "UNDO",
                                     "CHEATING",
                                     "STATISTICS",
                                     "SETTINGS - GENERAL",
                                     "SETTINGS - NEW GAME OPTIONS",
                                     "SETTINGS - CARD BACKS",
                                     "SETTINGS - OTHER OPTIONS",
                                     "AUTO-SAVING",
                                     "STRATEGY & HINTS",
                                     "SOFTWARE LICENSE AGREEMENT and TERMS OF USE"};
    std::ifstream in(kAssets + "/text/instructions.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> topics(1);
    for (char c : text) {
        if (c == '~')
            topics.emplace_back();
        else
            topics.back() += c;
    }
    ASSERT_EQ(topics.size(), std::size(kHeadings));
    for (size_t i = 0; i < topics.size(); ++i) {
        EXPECT_EQ(topics[i].rfind(std::string(kHeadings[i]) + "\r\r", 0), 0u) << kHeadings[i];
        EXPECT_EQ(topics[i].find('\n'), std::string::npos) << "lines end in carriage returns";
        EXPECT_TRUE(std::all_of(topics[i].begin(), topics[i].end(),
                                [](char c) { return c == '\r' || (c >= 32 && c < 127); }))
            << kHeadings[i] << ": plain text the game's code page holds";
    }
}

} // namespace
