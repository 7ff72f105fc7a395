// The exception tables of the game's image, read from the built program the
// way the runtime's unwinder reads them: every function carries a function
// table behind a leave; ret epilogue, and every call of a runtime entry a
// call-site table whose function-table search ends inside its own function.
#include "tools/imagebuild/image_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace gametest {
namespace {

const uint8_t kShortestCallSiteTable[] = {0xEB, 0x03, 0x90, 0xEB, 0x00};
const uint8_t kEpilogueMarker[] = {0xC9, 0xC3, 0x2F};

struct Function {
    std::string name;
    uint32_t begin = 0;
    uint32_t end = 0;
};

struct GameCode {
    std::vector<uint8_t> code;
    std::vector<uint8_t> fixups;
    std::vector<Function> functions;
};

uint32_t word_at(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t w = 0;
    if (at + 4 <= bytes.size())
        std::memcpy(&w, bytes.data() + at, 4);
    return w;
}

// The code block and code fix-up list behind the program's locator, and the
// functions of the link map.
GameCode read_game_code() {
    GameCode out;
    std::vector<uint8_t> program = imagebuild::read_file(GAME_PROGRAM);
    size_t at = word_at(program, imagebuild::locator_offset(program, GAME_PROGRAM));
    for (std::vector<uint8_t>* block : {&out.code, &out.fixups}) {
        uint32_t length = word_at(program, at);
        if (at + 4 + uint64_t(length) > program.size())
            throw std::runtime_error("image block runs past the program's end");
        block->assign(program.begin() + at + 4, program.begin() + at + 4 + length);
        at += 4 + length;
    }
    std::ifstream map(GAME_MAP);
    for (std::string line; std::getline(map, line);) {
        std::istringstream fields(line);
        Function f;
        uint32_t size = 0;
        fields >> std::hex >> f.begin >> size >> f.name;
        f.end = f.begin + size;
        out.functions.push_back(f);
    }
    return out;
}

// The code offsets of every call of a named import (the operand sites of
// the code fix-up list's chains).
std::vector<uint32_t> import_call_sites(const GameCode& game) {
    std::vector<uint32_t> sites;
    const std::vector<uint8_t>& list = game.fixups;
    for (size_t at = 0; at < list.size();) {
        uint8_t kind = list[at];
        if (kind == 2) {
            at += 5;
        } else if (kind == 1 && at + 6 <= list.size()) {
            // A chain is followed for no more sites than the code could hold.
            for (uint32_t site = word_at(list, at + 1);
                 site != 0 && site + 4 <= game.code.size() && sites.size() < game.code.size();
                 site = word_at(game.code, site))
                sites.push_back(site);
            at += 6 + list[at + 5];
        } else {
            at += 1;
        }
    }
    return sites;
}

bool bytes_at(const std::vector<uint8_t>& code, size_t at, const uint8_t* bytes, size_t n) {
    return at + n <= code.size() && std::memcmp(code.data() + at, bytes, n) == 0;
}

// Offset of the first epilogue marker at or after `from`, or code size.
size_t next_marker(const std::vector<uint8_t>& code, size_t from) {
    for (size_t at = from; at + 3 <= code.size(); ++at) {
        if (bytes_at(code, at, kEpilogueMarker, 3))
            return at;
    }
    return code.size();
}

// True when a function table starts at `at` and ends with op 0 before `end`.
bool function_table_at(const std::vector<uint8_t>& code, size_t at, size_t end) {
    while (at < end) {
        uint8_t op = code[at++];
        if (op == 0)
            return true;
        at += op == 4 ? 6 : (op == 5 || op == 6) ? 2 : 0;
    }
    return false;
}

const Function* function_holding(const GameCode& game, uint32_t offset) {
    for (const Function& f : game.functions) {
        if (offset >= f.begin && offset < f.end)
            return &f;
    }
    return nullptr;
}

TEST(GameImageTables, EveryFunctionEndsItsEpiloguesWithAFunctionTable) {
    GameCode game = read_game_code();
    ASSERT_GT(game.functions.size(), 20u);
    size_t tables = 0;
    for (const Function& f : game.functions) {
        size_t found = 0;
        for (size_t at = next_marker(game.code, f.begin); at < f.end;
             at = next_marker(game.code, at + 3)) {
            EXPECT_TRUE(function_table_at(game.code, at + 3, f.end))
                << f.name << ": marker at +" << at - f.begin << " without a table";
            ++found;
        }
        EXPECT_GT(found, 0u) << f.name << " has no function table";
        tables += found;
    }
    std::printf("game image: %zu functions, %zu function tables, code block %zu bytes\n",
                game.functions.size(), tables, game.code.size());
}

TEST(GameImageTables, EveryRuntimeCallHasACallSiteTableInsideItsFunction) {
    GameCode game = read_game_code();
    std::vector<uint32_t> sites = import_call_sites(game);
    // About 60 unoptimised, where the game's small helpers keep their calls
    // to themselves; well over 100 once they are inlined.
    ASSERT_GT(sites.size(), 40u);
    for (uint32_t site : sites) {
        const Function* f = function_holding(game, site);
        ASSERT_NE(f, nullptr) << "call site " << site << " lies in no function";
        EXPECT_EQ(game.code[site - 1], 0xE8) << f->name << ": site +" << site - f->begin;
        size_t after_call = site + 4;
        EXPECT_TRUE(bytes_at(game.code, after_call, kShortestCallSiteTable, 5))
            << f->name << ": call at +" << site - f->begin << " has no call-site table";
        EXPECT_LT(next_marker(game.code, after_call + 5), f->end)
            << f->name << ": the table search from +" << site - f->begin << " leaves the function";
    }
    std::printf("game image: %zu runtime call sites, all with call-site tables\n", sites.size());
}

} // namespace
} // namespace gametest
