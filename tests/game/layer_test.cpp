// The layer game code is written against: image String constants, owning
// references, object and String fields, array views and the module's life.
#include "game/main_routines.h"
#include "runtime_probe.h"

#include <cstring>
#include <gtest/gtest.h>

namespace gametest {
namespace {

using game::operator""_text;

TEST(ImageText, IsACountedRecordWithALengthPrefixedText) {
    // The record starts with one reference, stores the count in both length and buffer_size, and
    // keeps the text Pascal-style: byte 0 holds the count (21), the characters follow from
    // text[1], and a zero ends them at text[22] (1 + 21).
    game::String* s = "Give up on this game?"_text;
    EXPECT_EQ(s->refs, 1);
    EXPECT_EQ(s->length, 21);
    EXPECT_EQ(s->buffer_size, 21u);
    EXPECT_EQ(s->text[0], 21);
    EXPECT_EQ(std::memcmp(s->text + 1, "Give up on this game?", 21), 0);
    EXPECT_EQ(s->text[22], 0);
    EXPECT_TRUE(is_image_constant(s));
    EXPECT_EQ(text_of(s), "Give up on this game?");
    // One record per text.
    EXPECT_EQ("Give up on this game?"_text, s);
    EXPECT_NE("Cancel"_text, s);
}

TEST(ImageText, LongTextsCapTheLengthByte) {
    game::String* s = "Sorry. You have done the theoretically impossible. This game has exceeded "
                      "100 moves and must now quit. "
                      "Sorry. You have done the theoretically impossible. This game has exceeded "
                      "100 moves and must now quit. "
                      "Sorry. You have done the theoretically impossible."_text;
    // The length field keeps the full count of 256 characters, while the single prefix byte stops
    // at 255.
    EXPECT_EQ(s->length, 256);
    EXPECT_EQ(s->text[0], 255);
}

TEST(ImageText, SurvivesSharingAndComparesByText) {
    game::String* answer = "Cheat"_text;
    {
        game::Str shared = game::Str::share(answer);
        game::Str copy = shared;
        // 3 references: the record's own one plus one each for shared and copy; leaving the block
        // drops both.
        EXPECT_EQ(answer->refs, 3);
    }
    EXPECT_EQ(answer->refs, 1);
    game::Str built = game::Str::adopt(new_string("Cheat"));
    // same_text compares characters, so a freshly built "Cheat" matches the image constant even
    // though they are different records.
    EXPECT_TRUE(game::same_text(built.get(), answer));
    EXPECT_FALSE(game::same_text(built.get(), "Don't Cheat"_text));
}

TEST(OwningReferences, DropTheirReferenceWhenTheyGo) {
    game::String* s = new_string("a hand of cards");
    RuntimeLockString(s); // the test's own reference
    {
        game::Str a = game::Str::adopt(s);
        game::Str b = a;
        game::Str c = std::move(b);
        // adopt takes over new_string's reference without adding one, the copy adds one and the
        // move adds none: 1 (test) + 1 (a) + 1 (c) = 3.
        EXPECT_EQ(s->refs, 3);
        // A moved-from reference is left empty.
        EXPECT_EQ(b.get(), nullptr);
    }
    EXPECT_EQ(s->refs, 1);
    RuntimeUnlockString(s);

    game::Object* o = new_plain_object();
    {
        game::Ref r = game::Ref::share(o);
        game::Ref other = r;
        EXPECT_EQ(refs_of(o), 3);
        // Assigning an empty Ref releases the one other held, taking the count from 3 to 2.
        other = game::Ref();
        EXPECT_EQ(refs_of(o), 2);
    }
    EXPECT_EQ(refs_of(o), 1);
    RuntimeUnlockObject(o);
}

TEST(Fields, HoldOneReferenceToTheirValue) {
    struct Holder {
        game::StringField text;
        game::ObjectField object;
    } holder;
    // Zero bytes make both fields start empty, so the first set has no old value to release.
    std::memset(&holder, 0, sizeof holder); // as the runtime hands out objects
    game::String* s = new_string("Don't Cheat");
    game::Object* o = new_plain_object();
    holder.text.set(s);
    holder.object.set(o);
    EXPECT_EQ(s->refs, 2);
    EXPECT_EQ(refs_of(o), 2);
    holder.text.set(s); // storing the same value again keeps one reference
    holder.object.set(o);
    EXPECT_EQ(s->refs, 2);
    EXPECT_EQ(refs_of(o), 2);
    holder.text.clear();
    holder.object.clear();
    EXPECT_EQ(s->refs, 1);
    EXPECT_EQ(refs_of(o), 1);
    RuntimeUnlockString(s);
    RuntimeUnlockObject(o);
}

TEST(Arrays, ViewsReadWhatWasWrittenAndZeroElsewhere) {
    game::IntArray3 history;
    history.create(17, 9, 100);
    history.set(17, 9, 100, 52);
    history.set(13, 2, 1, 49);
    EXPECT_EQ(history.at(17, 9, 100), 52);
    EXPECT_EQ(history.at(13, 2, 1), 49);
    // (13, 1, 1) was never written, so it reads 0; the upper bounds given to create are valid
    // indices, as (17, 9, 100) shows.
    EXPECT_EQ(history.at(13, 1, 1), 0);
    EXPECT_EQ(history.at(0, 0, 0), 0);
    history.dispose();

    game::IntArray2 grid;
    grid.create(17, 9);
    grid.set(14, 5, 200);
    EXPECT_EQ(grid.at(14, 5), 200);
    // The cell nine columns to the left shares the row but must not alias the written one.
    EXPECT_EQ(grid.at(5, 14 - 9), 0);
    grid.dispose();
    EXPECT_EQ(grid.array(), nullptr);

    game::ObjectArray1 pictures;
    pictures.create(22);
    game::Object* o = new_plain_object();
    pictures.set(22, o);
    // Storing an object in the array adds one reference; reading it back as a Ref adds another
    // while that Ref lives.
    EXPECT_EQ(refs_of(o), 2);
    {
        game::Ref read = pictures.at(22);
        EXPECT_EQ(read.get(), o);
        EXPECT_EQ(refs_of(o), 3);
    }
    // An element that was never set reads as an empty Ref.
    EXPECT_FALSE(pictures.at(1));
    pictures.dispose();
    // dispose releases every reference the array held.
    EXPECT_EQ(refs_of(o), 1);
    RuntimeUnlockObject(o);
}

TEST(Module, ConstructionMakesTheArraysAndDestructionReleasesEverything) {
    alignas(16) unsigned char storage[sizeof(game::MainRoutines)] = {};
    auto& m = *reinterpret_cast<game::MainRoutines*>(storage);
    // The constructor is run on zeroed memory whose header has one reference, as the runtime would
    // provide it.
    m.header.refs = 1;
    MainRoutines_Constructor(&m.header, nullptr);
    ASSERT_NE(m.grid.array(), nullptr);
    ASSERT_NE(m.deck.array(), nullptr);
    ASSERT_NE(m.undoHistory.array(), nullptr);
    ASSERT_NE(m.cardBackPictures.array(), nullptr);
    // The far corners of every array are in bounds.
    m.grid.set(17, 9, 1);
    m.deck.set(48, 2);
    m.undoHistory.set(17, 9, 100, 3);
    // 1 + 2 + 3 = 6 only if each write at the maximum indices landed in place.
    EXPECT_EQ(m.grid.at(17, 9) + m.deck.at(48) + m.undoHistory.at(17, 9, 100), 6);

    game::String* answer = new_string("OK");
    game::Object* picture = new_plain_object();
    m.dialogAnswer.set(answer);
    m.cardBackPicture.set(picture);
    m.cardBackPictures.set(1, picture);
    // 3 references: the test's own, the field's and the array's.
    EXPECT_EQ(refs_of(picture), 3);
    MainRoutines_Destructor(&m.header, nullptr);
    // The destructor releases both fields and the array's element and leaves the array views
    // empty.
    EXPECT_EQ(answer->refs, 1);
    EXPECT_EQ(refs_of(picture), 1);
    EXPECT_EQ(m.grid.array(), nullptr);
    RuntimeUnlockString(answer);
    RuntimeUnlockObject(picture);
}

} // namespace
} // namespace gametest
