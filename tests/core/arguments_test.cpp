// The argument text after the program name, and its tokens.
#include "runtime/core/core.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a whole command line with the text expected after the program name. A quoted
// name may hold spaces, an unclosed quote leaves no text at all, and quotes inside the remaining
// text are kept as written.
TEST(ArgumentText, SkipsTheProgramNameAndTheBlanksAfterIt) {
    struct Case {
        std::string line, text;
    } cases[] = {
        {"quillmoor", ""},
        {"quillmoor   game.qmp", "game.qmp"},
        {"\"C:/Program Files/qm.exe\" a b", "a b"},
        {"qm\t\tx", "x"},
        {"qm \xA0\x85 x", "x"}, // bytes 128 to 255 count as blanks here
        {"\"unterminated name", ""},
        {"qm \"a b\" c", "\"a b\" c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::argument_text_of(c.line), c.text) << c.line;
}

// Quotes group a token and are dropped, but a quote inside a token is kept as is. Tabs do not
// split tokens, and an empty pair of quotes still yields an empty token.
TEST(ArgumentTokens, QuotedTokensSpacesAndTabs) {
    using Tokens = std::vector<std::string>;
    struct Case {
        std::string text;
        Tokens tokens;
    } cases[] = {
        {"", {}},
        {"\"my game.qmp\" x", {"my game.qmp", "x"}},
        {"a\tb c", {"a\tb", "c"}},
        {"  a   b  ", {"a", "b"}},
        {"\"no end", {"no end"}},
        {"\"\" x", {"", "x"}},
        {"a\"b c", {"a\"b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::argument_tokens(c.text), c.tokens) << c.text;
}

} // namespace
