// Sounds on the headless recording device: play, loop, stop, the playing
// state, no device, the message handled by soundIsPlaying; sound items;
// the note player's channels and MIDI messages.
#include "runtime/objects/objects.h"
#include "runtime/sound/sound.h"

#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

class SoundTest : public ::testing::Test {
  protected:
    // Every test starts with a recording audio device; a test that needs no device restarts the
    // platform.
    void SetUp() override { start(true); }
    // Sounds are unlocked before the engine is released, then the platform is shut down and the
    // audio variable cleared.
    void TearDown() override {
        for (rt::Object* s : m_sounds)
            RuntimeUnlockObject(s);
        rt::sound::release_sound_engine();
        platform::shutdown();
        unsetenv("QUILLMOOR_AUDIO");
    }

    void start(bool audio) {
        setenv("QUILLMOOR_PLATFORM", "headless", 1);
        if (audio)
            unsetenv("QUILLMOOR_AUDIO");
        else
            setenv("QUILLMOOR_AUDIO", "none", 1);
        std::string error;
        ASSERT_TRUE(platform::initialize(error)) << error;
        // Drains whatever startup logged, so each test sees only its own entries.
        platform::headless::take_sound_log();
        platform::headless::take_midi_log();
    }

    // A Sound of `count` samples of `value` (samples kept by the test, as
    // the image keeps them).
    rt::Object* sound(size_t count, uint8_t value) {
        // Moving an inner vector when m_samples grows keeps its heap buffer, so samples.data()
        // stays valid for the sound.
        std::vector<uint8_t>& samples = m_samples.emplace_back(count, value);
        rt::Object* s = rt::sound::new_sound({uint32_t(count), samples.data()});
        m_sounds.push_back(s);
        return s;
    }

    std::vector<std::vector<uint8_t>> m_samples;
    std::vector<rt::Object*> m_sounds;
};

ptrdiff_t count_of(const std::vector<uint8_t>& samples, uint8_t value) {
    return std::count(samples.begin(), samples.end(), value);
}

// 4,410 samples last 0.2 s.
TEST_F(SoundTest, PlayOnceLastsItsLengthAndPlaysAgainFromTheStart) {
    rt::Object* s = sound(4410, 200);
    soundPlay(s);
    platform::headless::advance_clock(150);
    EXPECT_TRUE(soundIsPlaying(s));
    // The second play is ignored: after 250 ms in all, the sound has stopped.
    soundPlay(s); // while playing: no restart
    platform::headless::advance_clock(100);
    EXPECT_FALSE(soundIsPlaying(s));
    soundPlay(s);
    platform::headless::advance_clock(300);
    // Two full plays of 4,410 samples each; the ignored play added none.
    EXPECT_EQ(count_of(platform::headless::take_recorded_sound(), 200), 2 * 4410);
}

TEST_F(SoundTest, LoopingPlaysUntilStoppedAndStartingAPlayingSoundOnlyChangesLooping) {
    // 441 samples at 22,050 per second is 20 ms.
    rt::Object* s = sound(441, 180); // 20 ms
    soundPlay(s);
    soundPlayLooping(s); // already playing: it now loops
    platform::headless::advance_clock(500);
    EXPECT_TRUE(soundIsPlaying(s));
    soundStop(s);
    EXPECT_FALSE(soundIsPlaying(s));
    platform::headless::advance_clock(100);
    std::vector<uint8_t> out = platform::headless::take_recorded_sound();
    // 500 ms of looping is 500 × 22,050 / 1,000 = 11,025 samples, less 30 samples of slack.
    EXPECT_GE(count_of(out, 180), 500 * 22050 / 1000 - 30);
    // After stop, the device output ends at 128, the midpoint of unsigned 8-bit samples.
    EXPECT_EQ(out.back(), 128);
}

TEST_F(SoundTest, WithoutADeviceNothingPlaysAndNothingIsReported) {
    platform::shutdown();
    start(false);
    // Without a device, playing fails silently: no message box and nothing in the sound log.
    rt::Object* s = sound(4410, 200);
    soundPlay(s);
    soundPlayLooping(s);
    EXPECT_FALSE(soundIsPlaying(s));
    soundStop(s);
    EXPECT_TRUE(platform::headless::take_message_box_log().empty());
    EXPECT_TRUE(platform::headless::take_sound_log().empty());
}

TEST_F(SoundTest, NilOtherObjectsAndEmptySoundsAreSilent) {
    rt::Object* other = rt::new_object(rt::object_class());
    rt::Object* empty = rt::sound::new_sound({});
    // A null object, an object that is not a sound and a sound with no samples are all accepted
    // and never play.
    for (rt::Object* o : {static_cast<rt::Object*>(nullptr), other, empty}) {
        soundPlay(o);
        soundPlayLooping(o);
        EXPECT_FALSE(soundIsPlaying(o));
        soundStop(o);
    }
    RuntimeUnlockObject(other);
    RuntimeUnlockObject(empty);
}

// A loop polling soundIsPlaying keeps the program responsive: each call
// hands one pending message to its window, and only one.
TEST_F(SoundTest, IsPlayingHandlesOnePendingMessage) {
    int handled = 0;
    platform::WindowSpec spec;
    spec.rect = {0, 0, 10, 10};
    spec.proc = [&](const platform::Message& m) {
        if (m.kind == platform::msg::user)
            ++handled;
        return 0;
    };
    std::string error;
    platform::WindowId w = platform::create_window(spec, error);
    platform::Message m;
    // Drains creation and paint messages so only the two posted user messages remain.
    while (platform::peek_message(m)) { // creation messages and paints
        platform::dispatch_message(m);
    }
    platform::post_message(w, platform::msg::user);
    platform::post_message(w, platform::msg::user);
    rt::Object* s = sound(10, 128);
    soundIsPlaying(s);
    // Each call to soundIsPlaying dispatches exactly one pending message: 1 after the first call,
    // 2 after the second.
    EXPECT_EQ(handled, 1);
    soundIsPlaying(s);
    EXPECT_EQ(handled, 2);
}

TEST(SoundItem, ByteCountMustFitTheImage) {
    // An 8-byte header of kind and count words, followed by 100 sample bytes.
    std::vector<uint8_t> bytes(8 + 100, 128);
    uint32_t header[2] = {6, 100};
    std::memcpy(bytes.data(), header, 8);
    struct Case {
        uint32_t kind, count, available;
        bool ok;
    };
    // The header plus count bytes must fit in the available bytes: 101 exceeds the data, 107 is
    // one byte short, 0xFFFFFFFF is refused although 8 + count would wrap to 7 in 32 bits, kind 1
    // is not a sound, and 7 bytes do not hold the header.
    const Case cases[] = {
        {6, 100, 108, true},
        {6, 0, 8, true},
        {6, 101, 108, false},
        {6, 100, 107, false},
        {6, 0xFFFFFFFF, 108, false},
        {1, 100, 108, false},
        {6, 0, 7, false},
    };
    for (const Case& c : cases) {
        header[0] = c.kind;
        header[1] = c.count;
        std::memcpy(bytes.data(), header, 8);
        rt::sound::SoundItem item;
        std::string error;
        EXPECT_EQ(rt::sound::read_sound_item(bytes.data(), c.available, item, error), c.ok)
            << c.kind << " " << c.count << " " << c.available;
        if (c.ok)
            EXPECT_EQ(item.byte_count, c.count);
    }
}

class NotePlayerTest : public SoundTest {
  protected:
    // Each player is detached before it is unlocked, then the base teardown releases sounds and
    // the platform.
    void TearDown() override {
        for (rt::Object* p : m_players) {
            rt::sound::detach_note_player(p);
            RuntimeUnlockObject(p);
        }
        SoundTest::TearDown();
    }
    rt::Object* player() {
        rt::Object* p = rt::new_object(rt::object_class());
        rt::sound::attach_note_player(p);
        m_players.push_back(p);
        return p;
    }
    std::vector<rt::Object*> m_players;
};

TEST_F(NotePlayerTest, ProgramChangesAndNotesOnTheLowestFreeChannel) {
    rt::Object* first = player();
    rt::Object* second = player();
    notePlayerInstrumentSetter(first, 0, 0); // the current instrument: nothing
    notePlayerInstrumentSetter(second, 0, 1);
    notePlayerInstrumentSetter(second, 0, 1);
    // MIDI words pack status, then data 1, then data 2 from the low byte: second's channel is 1,
    // so 0xC1 is its program change to 1, 0x91 note-on for note 0x3C (60) at velocity 0x64 (100),
    // and velocity 0 becomes note-off 0x81 at velocity 0x40.
    notePlayerPlayNote(second, 60, 100);
    notePlayerPlayNote(second, 60, 0);
    // first is on channel 0: note 200 is clamped to 0x7F and a negative velocity gives note-off
    // 0x80 at 0x40; setting instrument 0 and setting 1 twice sent nothing.
    notePlayerPlayNote(first, 200, -5); // clamped data bytes, note off
    EXPECT_EQ(notePlayerInstrumentGetter(second, 0), 1);
    EXPECT_EQ(platform::headless::take_midi_log(),
              (std::vector<uint32_t>{0x01C1, 0x643C91, 0x403C81, 0x407F80}));
}

TEST_F(NotePlayerTest, SixteenChannelsAndFreedChannelsAreReused) {
    std::vector<rt::Object*> players;
    for (int i = 0; i < 17; ++i)
        players.push_back(player());
    // The first 16 players take all 16 channels, so the 17th has none; its instrument is only
    // stored, and nothing is sent.
    notePlayerInstrumentSetter(players[16], 0, 5); // not ready: stored only
    EXPECT_EQ(notePlayerInstrumentGetter(players[16], 0), 5);
    EXPECT_TRUE(platform::headless::take_midi_log().empty());
    rt::sound::detach_note_player(players[3]);
    rt::Object* again = player();
    notePlayerPlayNote(again, 1, 1);
    // Detaching players[3] frees channel 3, and the new player takes it: note-on 0x93, note 1,
    // velocity 1.
    EXPECT_EQ(platform::headless::take_midi_log(), (std::vector<uint32_t>{0x010193}));
}

} // namespace
