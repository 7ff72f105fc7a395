// Installing a library into the player's plug-in folder: an empty folder,
// an identical file already there, a different file or a symbolic link
// planted in its place, and a folder others could write into.
#include "fixture_image.h"
#include "platform/platform.h"
#include "runtime/plugins/plugins.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, and the vector comes back empty.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct InstallFolder : testing::Test {
    fixture::TempFolder home;
    // The path is handed straight to install_plugin_file; none of its folders exist until the
    // first install makes them.
    std::string folder = home.file("data/quillmoor/plugins");
    std::vector<uint8_t> library = file_bytes(COUNTER_PLUGIN);
    // The plugin points into `library`, which is declared first so that it is already filled when
    // this member is initialised.
    rt::plugins::EmbeddedPlugin plugin{"counter.so", library.data(), uint32_t(library.size())};
    std::string installed = folder + "/counter.so";

    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value; callers check the handle themselves where it matters.
    void* install() {
        std::string error;
        void* handle = rt::plugins::install_plugin_file(folder, plugin, error);
        EXPECT_TRUE(handle) << error;
        return handle;
    }
    // lstat reports a symbolic link's own inode rather than its target's; if the call fails, st
    // stays zeroed and 0 is returned.
    static ino_t inode(const std::string& path) {
        struct stat st {};
        lstat(path.c_str(), &st);
        return st.st_ino;
    }
};

TEST_F(InstallFolder, AnEmptyFolderGetsThePrivateFolderAndTheLibrary) {
    void* handle = install();
    ASSERT_TRUE(handle);
    // Finding the plug-in's entry symbol shows the handle is the installed library, loaded.
    EXPECT_NE(platform::library_symbol(handle, "VELTPluginMain"), nullptr);
    EXPECT_EQ(file_bytes(installed), library);
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // Both the plug-in folder and its parent are created with mode 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(stat(home.file("data/quillmoor").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(InstallFolder, AnIdenticalFileIsUsedAsItIs) {
    install();
    ino_t before = inode(installed);
    EXPECT_TRUE(install());
    // The same inode means the file was neither rewritten nor replaced.
    EXPECT_EQ(inode(installed), before);
}

TEST_F(InstallFolder, ADifferentFileIsReplaced) {
    install();
    // A new file, not the loaded one rewritten: that one is mapped.
    ASSERT_EQ(unlink(installed.c_str()), 0);
    fixture::write_text(installed, "planted by someone else");
    EXPECT_TRUE(install());
    EXPECT_EQ(file_bytes(installed), library);
}

TEST_F(InstallFolder, APlantedSymbolicLinkIsReplacedNotFollowed) {
    install();
    std::string target = home.file("elsewhere.so");
    fixture::write_text(target, "the link's target");
    ASSERT_EQ(unlink(installed.c_str()), 0);
    // A link planted where the library goes, pointing at a file the test owns; afterwards the path
    // must be a regular file and the target's text unchanged.
    ASSERT_EQ(symlink(target.c_str(), installed.c_str()), 0);
    EXPECT_TRUE(install());
    struct stat st {};
    ASSERT_EQ(lstat(installed.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(file_bytes(installed), library);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the link's target");
}

TEST_F(InstallFolder, AFolderOthersCouldWriteIsMadePrivate) {
    install();
    // After the folder is opened to everyone, another install must set its mode back to 0700.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    EXPECT_TRUE(install());
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(InstallFolder, AFolderThatIsASymbolicLinkIsRefused) {
    std::string real = home.file("real");
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    // The parents are made by hand so that only the last component, the plug-in folder itself, is
    // a link.
    ASSERT_EQ(mkdir(home.file("data").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(home.file("data/quillmoor").c_str(), 0700), 0);
    ASSERT_EQ(symlink(real.c_str(), folder.c_str()), 0);
    std::string error;
    EXPECT_EQ(rt::plugins::install_plugin_file(folder, plugin, error), nullptr);
    EXPECT_NE(error.find("plug-in folder"), std::string::npos) << error;
    // Nothing may be written through the link into the real folder.
    EXPECT_FALSE(std::ifstream(real + "/counter.so").good());
}

TEST(PluginFolder, FollowsXdgDataHomeElseTheHomeFolder) {
    // Both variables are saved and put back at the end so later tests see the environment
    // unchanged.
    const char* saved_data = std::getenv("XDG_DATA_HOME");
    std::string keep = saved_data ? saved_data : "";
    std::string keep_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(rt::plugins::plugin_folder_path(), "/tmp/xdg/quillmoor/plugins");
    // A relative XDG_DATA_HOME is ignored, and the path falls back to HOME/.local/share.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(rt::plugins::plugin_folder_path(), "/home/player/.local/share/quillmoor/plugins");
    setenv("HOME", keep_home.c_str(), 1);
    if (saved_data)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
