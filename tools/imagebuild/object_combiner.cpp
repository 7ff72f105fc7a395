/*
 * Merges the application's relocatable ELF objects into one by running ld -r into a temporary file
 * and reading that file back; a single object is read directly without ld. explain_with_sources
 * adds to a link error message the inputs that mention its symbol: it takes the name after "symbol
 * " and lists each object whose symbol table holds that name.
 */
#include "tools/imagebuild/object_combiner.h"

#include "tools/imagebuild/build_error.h"
#include "tools/imagebuild/image_writer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace imagebuild {
namespace {

void run_linker(const std::vector<std::string>& objects, const std::string& output) {
    // -m elf_i386 asks for 32-bit x86 output, -r keeps the result relocatable, and -d allocates
    // common symbols even so.
    std::vector<std::string> args = {"ld", "-m", "elf_i386", "-r", "-d", "-o", output};
    args.insert(args.end(), objects.begin(), objects.end());
    std::vector<char*> argv;
    // argv points into args' strings, so args must stay alive and unchanged until posix_spawnp has
    // been called.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "ld", nullptr, nullptr, argv.data(), environ) != 0)
        throw BuildError("cannot start ld");
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal and a nonzero exit status both count as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw BuildError("ld -r failed for the application objects");
}

// "undefined symbol foo (x)" gives "foo"; a message without "symbol " gives an empty name.
std::string symbol_in(const std::string& message) {
    size_t at = message.find("symbol ");
    if (at == std::string::npos)
        return {};
    at += 7;
    size_t end = message.find_first_of(" :,()", at);
    return message.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

CombinedObject combine_objects(const std::vector<std::string>& objects) {
    if (objects.size() == 1)
        return {read_elf_object(objects[0], read_file(objects[0]))};
    char path[] = "/tmp/imagebuild-XXXXXX";
    // mkstemp fills in the X's in place and creates the file; the descriptor is closed because ld
    // writes the output by its path.
    int fd = mkstemp(path);
    if (fd < 0)
        throw BuildError("cannot create a temporary file");
    close(fd);
    // The temporary file is unlinked on success and on any exception before it is rethrown.
    try {
        run_linker(objects, path);
        CombinedObject out{read_elf_object("combined application objects", read_file(path))};
        unlink(path);
        return out;
    } catch (...) {
        unlink(path);
        throw;
    }
}

std::string explain_with_sources(const std::string& message,
                                 const std::vector<std::string>& objects) {
    std::string symbol = symbol_in(message);
    // With fewer than two inputs, naming the input would add nothing.
    if (symbol.empty() || objects.size() < 2)
        return message;
    std::string users;
    for (const auto& path : objects) {
        // An input that cannot be read is skipped so the original message still comes through.
        try {
            ElfObject obj = read_elf_object(path, read_file(path));
            for (const auto& sym : obj.symbols) {
                if (sym.name == symbol) {
                    users += (users.empty() ? "" : ", ") + path;
                    break;
                }
            }
        } catch (const BuildError&) {
        }
    }
    return users.empty() ? message : message + " (used in " + users + ")";
}

} // namespace imagebuild
