// The small windows of the real game image on the headless platform: the
// message window returns on OK, the question answers OK, Cancel and its
// close box, the cheat warning answers and its "always cheat" box, the
// instructions switch topics, the About window's link and buttons; each
// window's look against a reviewed reference image.
#include "../board/board_driver.h"
#include "../image/image_loader.h"
#include "../runtime_probe.h"
#include "dialog_driver.h"
#include "game/instructions_window.h"
#include "game/main_routines.h"

#include "png_reader.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace dialogtest {
namespace {

using test_support::read_rgb;

using game::MainRoutines;

struct DialogsImage {
    MainRoutines* module;
    bool screen_large_enough;
};

enum DialogsCall { kStart, kInfoBox, kDecision, kCheat, kInstructions, kAbout, kScreenCheck };

using Entry = DialogsImage* (*)(int32_t, game::String*);

std::vector<std::string> image_objects() {
    std::vector<std::string> out;
    std::stringstream list(GAME_IMAGE_OBJECTS);
    for (std::string path; std::getline(list, path, ',');)
        out.push_back(path);
    return out;
}

// Snapshots `window` as NAME.png and compares it with the reviewed
// reference (QUILLMOOR_UPDATE_REFERENCES=1 rewrites the reference: look at
// it before committing it). Glyph edges may differ a little between
// FreeType versions, so a few strongly differing pixels are allowed.
void expect_like_reference(Handle window, const std::string& name) {
    const std::string snapshot = std::string(SNAPSHOT_DIR) + "/" + name + ".png";
    const std::string reference = std::string(REFERENCE_DIR) + "/" + name + ".png";
    std::string error;
    ASSERT_TRUE(boardtest::snapshot(window, snapshot, error)) << error;
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES"))
        ASSERT_TRUE(boardtest::snapshot(window, reference, error)) << error;
    int32_t width = 0, height = 0, reference_width = 0, reference_height = 0;
    std::vector<uint8_t> seen = read_rgb(snapshot, width, height);
    std::vector<uint8_t> expected = read_rgb(reference, reference_width, reference_height);
    ASSERT_EQ(reference_width, width) << reference;
    ASSERT_EQ(reference_height, height) << reference;
    int differing = 0;
    for (size_t at = 0; at + 2 < seen.size(); at += 3) {
        int diff = 0;
        for (int k = 0; k < 3; ++k)
            diff = std::max(diff, std::abs(int(seen[at + k]) - int(expected[at + k])));
        differing += diff > 48;
    }
    EXPECT_LE(differing, 40) << "see " << snapshot;
}

class Dialogs : public testing::Test {
  protected:
    void SetUp() override {
        // A preferences folder of its own: no saved game or setting of
        // another run comes back.
        char folder[] = "/tmp/quillmoor-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        setenv("XDG_CONFIG_HOME", folder, 1);
        void* entry = gametest::load_image(GAME_MANIFEST, "dialogs_test_main", image_objects());
        ASSERT_NE(entry, nullptr);
        m_entry = reinterpret_cast<Entry>(entry);
        m_image = m_entry(kStart, nullptr);
        ASSERT_NE(m_image, nullptr);
        boardtest::pass(2);
    }

    void TearDown() override { std::filesystem::remove_all(m_folder); }

    MainRoutines& m() { return *m_image->module; }
    std::string answer() { return gametest::text_of(m().dialogAnswer.get()); }
    void set_answer(const std::string& text) {
        game::String* s = gametest::new_string(text);
        m().dialogAnswer.set(s);
        RuntimeUnlockString(s);
    }
    // Runs one of the entry's calls with `text` (a new String, dropped after).
    void call(DialogsCall what, const std::string& text = "") {
        game::String* s = gametest::new_string(text);
        m_entry(what, s);
        RuntimeUnlockString(s);
        boardtest::pass(2);
    }

    std::string m_folder;
    Entry m_entry = nullptr;
    DialogsImage* m_image = nullptr;
};

TEST_F(Dialogs, InfoBoxShowsTheMessageAndReturnsOnOK) {
    bool shown = false;
    when_shown("Info", [&](Handle window) {
        shown = true;
        expect_like_reference(window, "winfo");
        click(window, 352, 101); // OK
    });
    call(kInfoBox, "There are no more cards to deal.");
    EXPECT_TRUE(shown);
    EXPECT_EQ(window_titled("Info"), nullptr); // closed, not hidden
}

// Each answer leaves its word in dialogAnswer, whatever stood there before;
// the close box counts as "Cancel".
TEST_F(Dialogs, TheQuestionAnswersOKCancelAndItsCloseBox) {
    struct Case {
        const char* how;
        std::function<void(Handle)> act;
        const char* answer;
    };
    const Case cases[] = {
        {"OK", [](Handle w) { click(w, 300, 75); }, "OK"},
        {"Cancel", [](Handle w) { click(w, 212, 75); }, "Cancel"},
        {"close box", [](Handle w) { close_box(w); }, "Cancel"},
        {"close box after OK", [](Handle w) { close_box(w); }, "Cancel"},
    };
    for (const Case& c : cases) {
        set_answer(std::string(c.how) == "close box after OK" ? "OK" : "stale");
        bool shown = false;
        when_shown("Decision", [&](Handle window) {
            shown = true;
            c.act(window);
        });
        call(kDecision, "Give up on this game?");
        EXPECT_TRUE(shown) << c.how;
        EXPECT_EQ(answer(), c.answer) << c.how;
        EXPECT_EQ(window_titled("Decision"), nullptr) << c.how;
    }
}

TEST_F(Dialogs, TheCheatWarningAnswersAndItsAlwaysCheatBoxTurnsTheWarningOff) {
    struct Case {
        const char* how;
        bool check_always;
        int32_t x; // the button pressed
        const char* answer;
        bool warning_after;
    };
    const Case cases[] = {
        {"Don't Cheat", false, 342, "Don't Cheat", true},
        {"Cheat", false, 246, "Cheat", true},
        {"Cheat, always", true, 246, "Cheat", false},
        // A fresh showing: the box unchecked and "Don't Cheat" enabled again.
        {"Don't Cheat after always", false, 342, "Don't Cheat", true},
    };
    for (const Case& c : cases) {
        m().cheatWarning = true;
        set_answer("stale");
        bool shown = false;
        when_shown("Cheat Warning", [&](Handle window) {
            shown = true;
            EXPECT_EQ(height_of(window), 124) << c.how;
            Handle dont = control_named(window, "PBdontCheat");
            EXPECT_TRUE(control_enabled(dont)) << c.how;
            if (c.check_always) {
                click(window, 20, 98);
                boardtest::pass(2);
                // "Cheat" is the only way out now.
                EXPECT_FALSE(control_enabled(dont)) << c.how;
                click(window, 342, 98);
                boardtest::pass(2);
                EXPECT_NE(window_titled("Cheat Warning"), nullptr) << c.how;
            }
            click(window, c.x, 98);
        });
        call(kCheat,
             "Dealing more cards when you still have playable cards in your hand is considered "
             "\"cheating\".");
        EXPECT_TRUE(shown) << c.how;
        EXPECT_EQ(answer(), c.answer) << c.how;
        EXPECT_EQ(m().cheatWarning, c.warning_after) << c.how;
        EXPECT_EQ(window_titled("Cheat Warning"), nullptr) << c.how;
    }
}

TEST_F(Dialogs, TheCheatWarningLooksAsDescribed) {
    when_shown("Cheat Warning", [&](Handle window) {
        boardtest::pass(2);
        expect_like_reference(window, "wcheat");
        click(window, 342, 98);
    });
    call(kCheat, "Once you've dealt new cards, going back to the previous cards is considered "
                 "\"cheating\".");
    EXPECT_EQ(answer(), "Don't Cheat");
}

// List rows in the window's client coordinates.
constexpr int32_t kListX = 60;
int32_t row_y(int32_t row) {
    return 35 + 15 * row;
}

TEST_F(Dialogs, TheInstructionsListSwitchesTopicTextAndDiagram) {
    call(kInstructions);
    Handle window = window_titled("Quillmoor -Instructions");
    ASSERT_NE(window, nullptr);
    Handle text = control_named(window, "EFinstructions");
    auto& fields = *reinterpret_cast<game::InstructionsWindow*>(window);

    // Row 0 is selected when the window opens.
    EXPECT_EQ(edit_text(text).rfind("OBJECT OF THE GAME - BOOKS\r\r", 0), 0u) << edit_text(text);
    EXPECT_NE(fields.topicDiagram.get(), nullptr);
    expect_like_reference(window, "winstructions");

    struct Case {
        int32_t row;
        const char* heading;
        bool diagram;
    };
    const Case cases[] = {
        {5, "CHEATING", true},          {4, "UNDO", false},
        {11, "AUTO-SAVING", false},     {13, "SOFTWARE LICENSE AGREEMENT and TERMS OF USE", false},
        {12, "STRATEGY & HINTS", true}, {0, "OBJECT OF THE GAME - BOOKS", true},
    };
    for (const Case& c : cases) {
        click(window, kListX, row_y(c.row));
        boardtest::pass(2);
        const std::string shown = edit_text(text);
        EXPECT_EQ(shown.rfind(std::string(c.heading) + "\r\r", 0), 0u) << c.row << ": " << shown;
        EXPECT_EQ(shown.find('~'), std::string::npos) << c.row;
        EXPECT_EQ(shown.find('\n'), std::string::npos) << c.row;
        EXPECT_EQ(fields.topicDiagram.get() != nullptr, c.diagram) << c.row;
    }

    // The box stores its value in the setting.
    const bool before = m().alwaysShowInstructions;
    click(window, 175, 429);
    boardtest::pass(2);
    EXPECT_EQ(m().alwaysShowInstructions, !before);

    // "w" hides the window and keeps it, with its topic.
    click(window, kListX, row_y(6));
    boardtest::pass(2);
    boardtest::type_key(window, 'W');
    boardtest::pass(2);
    EXPECT_FALSE(boardtest::visible(window));
    call(kInstructions);
    EXPECT_EQ(window_titled("Quillmoor -Instructions"), window);
    EXPECT_TRUE(boardtest::visible(window));
    EXPECT_EQ(edit_text(text).rfind("STATISTICS\r\r", 0), 0u);

    // Done hides it too; the close box closes it, and the next showing
    // starts afresh at the first topic.
    click(window, 477, 428);
    boardtest::pass(2);
    EXPECT_FALSE(boardtest::visible(window));
    call(kInstructions);
    close_box(window);
    boardtest::pass(2);
    EXPECT_EQ(window_titled("Quillmoor -Instructions"), nullptr);
    call(kInstructions);
    Handle again = window_titled("Quillmoor -Instructions");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(edit_text(control_named(again, "EFinstructions")).rfind("OBJECT OF THE GAME", 0), 0u);
}

TEST_F(Dialogs, TheAboutLinkOpensItsAddressAndDoneDismisses) {
    take_shell_log();
    bool shown = false;
    when_shown("About Quillmoor", [&](Handle window) {
        shown = true;
        boardtest::pass(2);
        expect_like_reference(window, "wabout");
        // A press that leaves the label before the release opens nothing.
        boardtest::mouse_down(window, 200, 133);
        boardtest::pass(1);
        boardtest::mouse_move(window, 200, 60);
        boardtest::pass(1);
        boardtest::mouse_up(window, 200, 60);
        boardtest::pass(1);
        EXPECT_TRUE(take_shell_log().empty());
        click(window, 200, 151); // the mail link
        boardtest::pass(2);
        click(window, 438, 151); // Done
    });
    call(kAbout);
    EXPECT_TRUE(shown);
    EXPECT_EQ(take_shell_log(), std::vector<std::string>{"mailto:" QUILLMOOR_CONTACT_MAIL});
    EXPECT_EQ(window_titled("About Quillmoor"), nullptr);
}

TEST_F(Dialogs, AboutInstructionsOpensTheInstructions) {
    when_shown("About Quillmoor", [&](Handle window) { click(window, 438, 122); });
    call(kAbout);
    EXPECT_EQ(window_titled("About Quillmoor"), nullptr);
    Handle instructions = window_titled("Quillmoor -Instructions");
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(boardtest::visible(instructions));
}

TEST_F(Dialogs, TheHeadlessScreenIsLargeEnough) {
    call(kScreenCheck);
    EXPECT_TRUE(m_image->screen_large_enough);
    EXPECT_EQ(window_titled("Info"), nullptr);
}

} // namespace
} // namespace dialogtest
