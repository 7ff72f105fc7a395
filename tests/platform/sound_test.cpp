/*
 * Checks the sound layer against the headless backend's recording: each test creates sample
 * buffers, plays, stops or destroys them, advances the virtual clock and then compares the
 * recorded output bytes and the backend's sound log. Buffers are 8-bit samples with 128 as
 * silence, and a 2205-sample buffer lasts 100 ms at 22,050 Hz. Two tests also cover the device
 * closing itself when idle and reopening on the next play, and one covers MIDI short messages.
 */
#include "platform_fixture.h"

using namespace platform;

namespace {
class SoundTest : public HeadlessTest {
  protected:
    // The device must open before any buffer can be created, and the recording and log are then
    // emptied so that each test counts only its own output.
    void SetUp() override {
        HeadlessTest::SetUp();
        std::string error;
        ASSERT_TRUE(sound_device_open(error)) << error;
        headless::take_recorded_sound();
        headless::take_sound_log();
    }

    // Gtest's ASSERT macros can only be used in functions returning void, so a failed create is
    // reported with EXPECT and the test goes on with id 0.
    SoundId make(size_t count, uint8_t value) {
        std::vector<uint8_t> samples(count, value);
        std::string error;
        SoundId s = sound_create(samples.data(), samples.size(), error);
        EXPECT_NE(s, 0u) << error;
        return s;
    }
};
} // namespace

// 2205 samples last 100 ms at 22,050 Hz.
TEST_F(SoundTest, OneShotPlaysForItsLengthThenStops) {
    SoundId s = make(2205, 200);
    ASSERT_TRUE(sound_play(s, false));
    // At 60 ms the 100 ms buffer is still playing; at 120 ms it has ended.
    headless::advance_clock(60);
    EXPECT_TRUE(sound_is_playing(s));
    headless::advance_clock(60);
    EXPECT_FALSE(sound_is_playing(s));
    std::vector<uint8_t> out = headless::take_recorded_sound();
    // 120 ms is 2646 samples, so at least 100 samples must follow the buffer's 2205.
    ASSERT_GE(out.size(), 2205u + 100);
    // Exactly 2205 samples of value 200 means the buffer was played once, neither cut short nor
    // repeated.
    EXPECT_EQ(std::count(out.begin(), out.end(), 200), 2205);
    EXPECT_EQ(out.back(), 128); // silence afterwards
}

TEST_F(SoundTest, PlayWhilePlayingDoesNotRestart) {
    SoundId s = make(2205, 200);
    sound_play(s, false);
    headless::advance_clock(50);
    // Played again at 50 ms; a restart would run until 150 ms and still be playing at 110 ms.
    sound_play(s, false);
    headless::advance_clock(60);
    EXPECT_FALSE(sound_is_playing(s)); // a restart would still be playing
    std::vector<uint8_t> out = headless::take_recorded_sound();
    EXPECT_EQ(std::count(out.begin(), out.end(), 200), 2205);
}

TEST_F(SoundTest, LoopRunsUntilStopped) {
    SoundId s = make(441, 180); // 20 ms
    sound_play(s, true);
    headless::advance_clock(300);
    EXPECT_TRUE(sound_is_playing(s));
    ASSERT_TRUE(sound_stop(s));
    EXPECT_FALSE(sound_is_playing(s));
    headless::advance_clock(50);
    std::vector<uint8_t> out = headless::take_recorded_sound();
    // A 20 ms loop run for 300 ms yields 300 * 22050 / 1000 = 6615 samples of 180, with nothing
    // after the stop.
    EXPECT_EQ(std::count(out.begin(), out.end(), 180), 300 * 22050 / 1000);
    // The log names a buffer by the low 16 bits of its id.
    EXPECT_EQ(headless::take_sound_log(),
              (std::vector<std::string>{"play " + std::to_string(s & 0xFFFF) + " loop",
                                        "stop " + std::to_string(s & 0xFFFF)}));
}

TEST_F(SoundTest, FinishedSoundPlaysAgainFromTheStart) {
    SoundId s = make(2205, 200);
    sound_play(s, false);
    headless::advance_clock(150);
    ASSERT_FALSE(sound_is_playing(s));
    sound_play(s, false);
    headless::advance_clock(150);
    std::vector<uint8_t> out = headless::take_recorded_sound();
    EXPECT_EQ(std::count(out.begin(), out.end(), 200), 2 * 2205);
}

TEST_F(SoundTest, MixingAddsAroundSilenceAndClips) {
    struct Case {
        uint8_t a, b, mixed;
    };
    // Samples mix as offsets from 128 and clip to 0..255: 138 + 148 gives 10 + 20 above silence,
    // so 158; 250 + 250 gives 372, clipped to 255; 10 + 10 gives -108, clipped to 0; 200 + 56
    // cancel out to 128.
    const Case cases[] = {{138, 148, 158}, {250, 250, 255}, {10, 10, 0}, {200, 56, 128}};
    for (const Case& c : cases) {
        SoundId x = make(2205, c.a), y = make(2205, c.b);
        sound_play(x, false);
        sound_play(y, false);
        headless::advance_clock(50);
        std::vector<uint8_t> out = headless::take_recorded_sound();
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[10], c.mixed) << int(c.a) << " + " << int(c.b);
        sound_stop(x);
        sound_stop(y);
        sound_destroy(x);
        sound_destroy(y);
    }
}

TEST_F(SoundTest, BadBuffersAndHandlesAreRefused) {
    std::string error;
    uint8_t one = 1;
    // A null buffer and a zero-length buffer are both refused with id 0.
    EXPECT_EQ(sound_create(nullptr, 10, error), 0u);
    EXPECT_EQ(sound_create(&one, 0, error), 0u);
    SoundId s = make(10, 1);
    sound_destroy(s);
    // Once destroyed, the id is refused by play, stop and the playing query.
    EXPECT_FALSE(sound_play(s, false));
    EXPECT_FALSE(sound_stop(s));
    EXPECT_FALSE(sound_is_playing(s));
}

// An idle program with sound on must not keep the backend's device (and
// the sound server behind it) busy mixing silence: it closes after two
// seconds without a playing buffer, and the next play opens it again. The
// recording stays a timeline: the closed time is silence.
TEST_F(SoundTest, BackendDeviceClosesInSilenceAndReopensOnPlay) {
    SoundId s = make(2205, 200); // 100 ms
    ASSERT_TRUE(sound_play(s, false));
    Message m;
    headless::advance_clock(1500);
    // peek_message is the point at which the idle device is checked; at 1.5 s only the play has
    // been logged.
    peek_message(m);
    EXPECT_EQ(headless::take_sound_log(), (std::vector<std::string>{"play 1 once"}));
    headless::advance_clock(600);
    peek_message(m); // 2.1 s after the last play
    EXPECT_EQ(headless::take_sound_log(), (std::vector<std::string>{"device idle"}));
    EXPECT_TRUE(sound_device_available());
    headless::advance_clock(1000);
    ASSERT_TRUE(sound_play(s, false));
    headless::advance_clock(200);
    EXPECT_EQ(headless::take_sound_log(),
              (std::vector<std::string>{"device reopened", "play 1 once"}));
    std::vector<uint8_t> out = headless::take_recorded_sound();
    EXPECT_EQ(std::count(out.begin(), out.end(), 200), 2 * 2205);
    // 1500 + 600 + 1000 + 200 ms is 3300 ms, so the recording keeps running through the closed
    // time.
    EXPECT_GE(out.size(), size_t(3300 * 22050 / 1000));
    // Every sample that is not from the two plays is silence.
    EXPECT_EQ(std::count(out.begin(), out.end(), 128), ptrdiff_t(out.size() - 2 * 2205));
}

// A waiting program is woken to close the idle device; a playing sound
// keeps it open.
TEST_F(SoundTest, WaitingProgramClosesTheIdleDevice) {
    SoundId s = make(441, 180);
    sound_play(s, true);
    // While a loop plays, the wait timeout stays at 250 ms or less.
    uint32_t timeout_playing = backend::close_idle_audio();
    EXPECT_GT(timeout_playing, 0u);
    EXPECT_LE(timeout_playing, 250u);
    sound_stop(s);
    // With nothing playing, the timeout is the time left before the idle close, over one second;
    // once that has passed, -1 is returned.
    int32_t timeout = backend::close_idle_audio();
    EXPECT_GT(timeout, 1000);
    headless::advance_clock(uint32_t(timeout));
    EXPECT_EQ(backend::close_idle_audio(), -1);
}

TEST_F(HeadlessTest, NoSoundDeviceMeansQuietRefusals) {
    // The fixture has already initialized, so the platform is shut down and initialized again with
    // the audio backend set to none.
    platform::shutdown();
    setenv("QUILLMOOR_AUDIO", "none", 1);
    std::string error;
    ASSERT_TRUE(initialize(error)) << error;
    EXPECT_FALSE(sound_device_open(error));
    EXPECT_FALSE(error.empty());
    uint8_t samples[4] = {1, 2, 3, 4};
    EXPECT_EQ(sound_create(samples, 4, error), 0u);
    unsetenv("QUILLMOOR_AUDIO");
}

TEST_F(HeadlessTest, MidiShortMessagesReachTheRecordingPort) {
    std::string error;
    // Refused before the port is open, and again after midi_close.
    EXPECT_FALSE(midi_short_message(0x90));
    ASSERT_TRUE(midi_open(error)) << error;
    EXPECT_TRUE(midi_short_message(0x01C0));   // program 1 on channel 0
    EXPECT_TRUE(midi_short_message(0x403C91)); // note 60 on, velocity 64, channel 1
    // The low byte 0x3C lacks its top bit, so there is no status byte.
    EXPECT_FALSE(midi_short_message(0x3C));    // no status byte
    EXPECT_EQ(headless::take_midi_log(), (std::vector<uint32_t>{0x01C0, 0x403C91}));
    midi_close();
    EXPECT_FALSE(midi_short_message(0x01C0));
}
