// Folder items: resolving paths against the application's folder, missing
// folders, the preferences folder, and what can be done to an item.
#include "files_test_support.h"

#include "platform/core/spawn.h"

#include <unistd.h>

using namespace files_test;

namespace {

// readlink does not add a terminating NUL, so the path is built from the n bytes it reports. The
// folder is everything before the last '/': for example, "/build/tests/files_test" gives
// "/build/tests".
std::string program_folder() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    std::string path(buffer, size_t(n));
    return path.substr(0, path.rfind('/'));
}

// A null path and an item made from "" both resolve to the folder that holds the test executable,
// and that folder counts as a directory.
TEST(FolderItem, EmptyPathAndItemWithoutPathAreTheApplicationFolder) {
    ObjectRef item(RuntimeGetFolderItem(nullptr));
    ASSERT_TRUE(item);
    EXPECT_EQ(path_of(item.get()), program_folder());
    ObjectRef unset(rt::files::new_folder_item(""));
    EXPECT_EQ(path_of(unset.get()), program_folder());
    EXPECT_TRUE(fileDirectoryGetter(unset.get(), 0));
}

TEST(FolderItem, PathsResolveOnlyInsideExistingFolders) {
    TempFolder folder;
    struct Case {
        std::string path;
        bool valid;
        bool exists;
    };
    write_file(folder.file("there.txt"), "x");
    // valid means an item is returned, which needs the parent folder to exist. "missing/file.txt"
    // is nil because the temp folder has no "missing" folder, while "not-yet.txt" is valid and
    // only reports that it does not exist. A bare relative name resolves next to the program.
    const Case cases[] = {
        {folder.file("there.txt"), true, true},
        {folder.file("not-yet.txt"), true, false},
        {folder.file("missing/file.txt"), false, false},
        {folder.path() + "/", true, true},
        {"relative-name-next-to-the-program", true, false},
        {"no-such-folder/file", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ObjectRef item(RuntimeGetFolderItem(StringRef(c.path)));
        EXPECT_EQ(bool(item), c.valid);
        if (item) {
            EXPECT_EQ(fileExistsGetter(item.get(), 0), c.exists);
        }
    }
    ObjectRef relative(RuntimeGetFolderItem(StringRef("relative.txt")));
    // A relative name gets the program folder and "/" put in front of it.
    EXPECT_EQ(path_of(relative.get()), program_folder() + "/relative.txt");
}

TEST(FolderItem, NameParentAndTrailingSlash) {
    TempFolder folder;
    // The trailing "/" of "sub/" is dropped, so the name is the last component, "sub", and the
    // parent is the temp folder itself.
    ObjectRef item(rt::files::new_folder_item(folder.file("sub/")));
    EXPECT_EQ(path_of(item.get()), folder.file("sub"));
    EXPECT_EQ(take(fileNameGetter(item.get(), 0)), "sub");
    ObjectRef parent(folderParentGetter(item.get(), 0));
    EXPECT_EQ(path_of(parent.get()), folder.path());
    ObjectRef root(rt::files::new_folder_item("/"));
    EXPECT_EQ(path_of(root.get()), "/");
    // The root "/" keeps its slash and has no parent.
    EXPECT_EQ(folderParentGetter(root.get(), 0), nullptr);
}

TEST(FolderItem, PreferencesFolderIsCreatedUnderTheConfigHome) {
    TempFolder config;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    std::string saved = old ? old : "";
    // Points the config home at a temp folder so the preferences folder is created there as
    // "quillmoor". The previous value, or its absence, is restored at the end so later tests see
    // the environment unchanged.
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ObjectRef prefs(getPreferencesFolder());
    std::string path = path_of(prefs.get());
    EXPECT_EQ(path, config.file("quillmoor"));
    EXPECT_TRUE(fileDirectoryGetter(prefs.get(), 0));
    // Appending "/" and a name gives a valid item for a file that does not exist yet.
    ObjectRef file(RuntimeGetFolderItem(StringRef(path + "/qmw20.qmp")));
    ASSERT_TRUE(file);
    EXPECT_FALSE(fileExistsGetter(file.get(), 0));
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(FolderItem, DeleteRemovesFilesAndEmptyFoldersOnly) {
    TempFolder folder;
    write_file(folder.file("f.txt"), "x");
    std::filesystem::create_directory(folder.file("empty"));
    std::filesystem::create_directory(folder.file("full"));
    write_file(folder.file("full/inside.txt"), "x");
    // All four names go through the same delete. Afterwards only the non-empty folder is still
    // there; for the missing name and for nullptr the test only requires that the call returns.
    for (const char* name : {"f.txt", "empty", "full", "missing"}) {
        ObjectRef item(rt::files::new_folder_item(folder.file(name)));
        FolderItemDelete(item.get());
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("f.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("empty")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("full/inside.txt")));
    FolderItemDelete(nullptr);
}

TEST(FolderItem, ContentsRenameCopyAndMove) {
    TempFolder folder;
    write_file(folder.file("b.txt"), "bee");
    write_file(folder.file("a.txt"), "ay");
    ObjectRef dir(rt::files::new_folder_item(folder.path()));
    // The count is 2 for the two files. Index 1 gives "a.txt" even though "b.txt" was written
    // first, and indices 0 and 3 give nil, so the valid range here is 1 to the count.
    EXPECT_EQ(fileCountGetter(dir.get(), 0), 2);
    ObjectRef first(FolderItemItem(dir.get(), 1));
    EXPECT_EQ(take(fileNameGetter(first.get(), 0)), "a.txt");
    EXPECT_EQ(FolderItemItem(dir.get(), 3), nullptr);
    EXPECT_EQ(FolderItemItem(dir.get(), 0), nullptr);
    // The size is 2, the byte length of "ay".
    EXPECT_EQ(fileSizeGetter(first.get(), 0), 2);

    // A name that climbs out of the folder leaves the item where it is, so the next rename still
    // starts from "a.txt".
    fileNameSetter(first.get(), 0, StringRef("../escape.txt")); // refused
    fileNameSetter(first.get(), 0, StringRef("c.txt"));
    EXPECT_EQ(path_of(first.get()), folder.file("c.txt"));
    // A rename onto an existing name replaces that file.
    write_file(folder.file("d.txt"), "old");
    // d.txt held "old". After the rename it holds the renamed file's bytes, "ay", and the item is
    // then renamed back to c.txt for the copy below.
    fileNameSetter(first.get(), 0, StringRef("d.txt"));
    EXPECT_EQ(read_file(folder.file("d.txt")), "ay");
    fileNameSetter(first.get(), 0, StringRef("c.txt"));

    ObjectRef sub(rt::files::new_folder_item(folder.file("sub")));
    FolderItemCreateAsFolder(sub.get());
    FolderItemCopyFileTo(first.get(), sub.get());
    EXPECT_EQ(read_file(folder.file("sub/c.txt")), "ay");
    // After the renames the folder holds b.txt, c.txt and sub, so index 1 is now b.txt.
    ObjectRef second(FolderItemItem(dir.get(), 1)); // b.txt
    // The move updates the item's own path as well as moving the file.
    FolderItemMoveFileTo(second.get(), sub.get());
    EXPECT_EQ(path_of(second.get()), folder.file("sub/b.txt"));
    EXPECT_EQ(read_file(folder.file("sub/b.txt")), "bee");
}

TEST(FolderItem, ShellOpensPathsAndAddressesButNotOptions) {
    // The shell log records each request passed on to the platform. A file path and an https
    // address are recorded; the "--help" option and the two nil calls add nothing.
    platform::core::shell_log().clear();
    ObjectRef item(rt::files::new_folder_item("/tmp/manual.html"));
    FolderItemLaunch(item.get());
    FolderItemLaunch(nullptr);
    GlobalShowURL(StringRef("https://example.invalid/quillmoor"));
    GlobalShowURL(StringRef("--help"));
    GlobalShowURL(nullptr);
    EXPECT_EQ(platform::core::shell_log(),
              (std::vector<std::string>{"/tmp/manual.html", "https://example.invalid/quillmoor"}));
}

TEST(FolderItem, NilAndOtherObjectsAreRefusedQuietly) {
    // A plain object that is not a folder item gets false or nil from each call. The type getter
    // on nil returns an empty String rather than nil, which is why take can be used on it.
    ObjectRef other(rt::new_object(rt::object_class()));
    EXPECT_FALSE(fileExistsGetter(nullptr, 0));
    EXPECT_FALSE(fileExistsGetter(other.get(), 0));
    EXPECT_EQ(fileAbsolutePathGetter(other.get(), 0), nullptr);
    EXPECT_EQ(FolderItemCreateTextFile(other.get()), nullptr);
    EXPECT_EQ(take(fileMacTypeGetter(nullptr, 0)), "");
}

} // namespace
