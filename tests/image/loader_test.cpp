// Loading real images: a fixture image linked, relocated and run in this
// process, and the demo program run from its own file and from block files.
#include "fixture_image.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "tools/imagebuild/image_writer.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using fixture::kLinkedManifest;

// The expected total is built from the tick count read before the call; with a reading of 2 it is
// 222 + 18,000 + 1,300,000 + 50,000,000 = 51,318,222.
TEST(Loader, LinksAndRelocatesAnImageThatThenRuns) {
    fixture::Loaded image = fixture::load(FIXTURE_LINKED, kLinkedManifest);
    ASSERT_NE(image.entry, nullptr);
    int ticks = RuntimeTicks();
    // The entry point is called as a function taking nothing and returning int.
    int result = reinterpret_cast<int (*)()>(image.entry)();
    // 111 ticks, the two functions reached through data (7 and 11), the
    // letters of the three words reached through data, and the counter.
    EXPECT_EQ(result, 111 * ticks + 1000 * 18 + 100000 * 13 + 5 * 10000000);
}

// When the loader cannot resolve an import, it leaves the four bytes at the import's first site
// exactly as the builder wrote them.
TEST(Loader, AnUnknownImportKeepsItsChainOffsets) {
    fixture::Loaded image = fixture::load(FIXTURE_LINKED, kLinkedManifest);
    for (const fixture::Import& import : fixture::imports_of(image.built)) {
        if (import.name == "NoSuchEntry") {
            uint32_t site = import.first_site;
            // The loaded code block is compared with the built code at the same offset.
            EXPECT_EQ(std::memcmp(image.blocks.code.bytes + site, &image.built.code[site], 4), 0);
            return;
        }
    }
    // This is reached only when no import of the built image is named NoSuchEntry.
    ADD_FAILURE() << "the image has no NoSuchEntry import";
}

// The fixups are encoded by the builder and decoded by relocate_data, with no image in between.
TEST(Loader, DataFixupsOfLongRunsAndWideGapsRoundTrip) {
    // 700 consecutive code words, a gap of 10,000 bytes, then a data word.
    std::vector<imagebuild::DataFixup> fixups;
    // These are offsets 8, 12, … 2804, all flagged true.
    for (uint32_t i = 0; i < 700; ++i)
        fixups.push_back({8 + 4 * i, true});
    // 8 + 2800 + 10000 = 12808, so the encoder must cover a gap much wider than one run step.
    uint32_t last = 8 + 4 * 700 + 10000;
    fixups.push_back({last, false});
    std::vector<uint8_t> list = imagebuild::encode_data_fixups(fixups);
    // The data block is zero-filled, so each fixed-up word ends up holding just the base address
    // that was added.
    std::vector<uint8_t> code(4), data(last + 8, 0);
    auto* owned = static_cast<uint8_t*>(std::malloc(list.size()));
    std::memcpy(owned, list.data(), list.size());
    rt::ImageBlocks blocks{
        {code.data(), 4}, {}, {data.data(), uint32_t(data.size())}, {owned, uint32_t(list.size())}};
    std::string message;
    ASSERT_TRUE(rt::relocate_data(blocks, message)) << message;
    // memcpy reads the word without assuming the offset is aligned.
    auto word = [&](uint32_t at) {
        uint32_t v;
        std::memcpy(&v, &data[at], 4);
        return v;
    };
    // Only the low 32 bits of the block address are compared, matching the 32-bit words being
    // patched.
    uint32_t code_base = uint32_t(reinterpret_cast<uintptr_t>(code.data()));
    // Offset 4 precedes the first fixup, so it stays 0.
    EXPECT_EQ(word(4), 0u);
    EXPECT_EQ(word(8), code_base);
    EXPECT_EQ(word(8 + 4 * 699), code_base);
    // Offset 2808 lies just past the run of 700 words and before the gap, so it stays 0.
    EXPECT_EQ(word(8 + 4 * 700), 0u);
    // The word flagged false is relocated against the data block rather than the code block.
    EXPECT_EQ(word(last), uint32_t(reinterpret_cast<uintptr_t>(data.data())));
}

TEST(BlockFiles, AMissingFileIsReportedByName) {
    fixture::TempFolder folder;
    imagebuild::ImageBlocks built = fixture::build(FIXTURE_LINKED, kLinkedManifest);
    imagebuild::write_block_files(folder.path(), built);
    // Only the second code block file is removed, so the failure must come from that file and name
    // it.
    std::filesystem::remove(folder.file("code2.dat"));
    rt::ImageBlocks blocks;
    std::string error;
    EXPECT_FALSE(rt::read_image_from_block_files(folder.path(), blocks, error));
    EXPECT_NE(error.find("code2.dat"), std::string::npos) << error;
    // A failed read leaves the blocks empty rather than half filled.
    EXPECT_EQ(blocks.code.bytes, nullptr);
}

struct RunResult {
    // This is the child's exit status, or 128 plus the signal number if a signal ended it.
    int exit_code;
    std::string errors;
};

// Runs `program` on the headless backend in `folder`, collecting stderr.
RunResult run_program(const std::string& program, const std::string& folder) {
    // A fresh folder holds the captured stderr and also serves as the child's HOME.
    fixture::TempFolder out;
    std::string err = out.file("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 in the child is opened on the capture file, truncating any earlier contents.
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child starts in `folder`, which is where it looks for block files.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // The child gets only these two variables and inherits nothing else from the test's
    // environment.
    std::vector<std::string> env = {"QUILLMOOR_PLATFORM=headless", "HOME=" + out.path()};
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid;
    // posix_spawn takes the path as given and does no PATH search.
    EXPECT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The call blocks until the child ends, so the stderr file is complete when it is read.
    waitpid(pid, &status, 0);
    std::ifstream in(err);
    std::string errors((std::istreambuf_iterator<char>(in)), {});
    return RunResult{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), errors};
}

const char kGreeting[] = "The demo image is running. Goodbye now.";

// The working folder is empty, so the greeting can only come from the image appended to the
// program file.
TEST(Program, RunsTheImageAppendedToItself) {
    fixture::TempFolder cwd;
    RunResult r = run_program(DEMO_APP, cwd.path());
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_NE(r.errors.find(kGreeting), std::string::npos) << r.errors;
}

TEST(Program, WithoutAnImageReadsTheBlockFilesOfTheCurrentFolder) {
    RunResult r = run_program(RUNTIME_PROGRAM, DEMO_DAT_DIR);
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_NE(r.errors.find(kGreeting), std::string::npos) << r.errors;
}

TEST(Program, RefusesMissingAndDamagedImages) {
    fixture::TempFolder folder;
    std::vector<uint8_t> good = imagebuild::read_file(DEMO_APP);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    std::vector<Case> cases;
    // Cutting 100 bytes and cutting 2 bytes must both be reported as truncated.
    cases.push_back({"cut short", {good.begin(), good.end() - 100}, "truncated"});
    cases.push_back({"cut inside a length word", {good.begin(), good.end() - 2}, "truncated"});
    for (Case& c : cases) {
        // Every case rewrites the same file.
        std::string path = folder.file("damaged");
        imagebuild::write_file(path, c.bytes, true);
        RunResult r = run_program(path, folder.path());
        EXPECT_NE(r.exit_code, 0) << c.what;
        EXPECT_NE(r.errors.find(c.expected), std::string::npos) << c.what << ": " << r.errors;
        EXPECT_EQ(r.errors.find(kGreeting), std::string::npos) << c.what;
    }
    // The runtime with no appended image reports the first block file it could not find.
    RunResult r = run_program(RUNTIME_PROGRAM, folder.path()); // no block files here
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.errors.find("code1.dat"), std::string::npos) << r.errors;
}

} // namespace
