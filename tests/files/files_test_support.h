// Helpers of the files tests: a temporary folder, whole-file reads and
// writes, and Strings and objects that release themselves.
#pragma once

#include "runtime/files/files.h"
#include "runtime/objects/objects.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace files_test {

class TempFolder {
  public:
    // mkdtemp fills in the XXXXXX of the pattern in place and creates a folder with that unique
    // name, so the pattern has to be a writable array rather than a string literal.
    TempFolder() {
        char pattern[] = "/tmp/quillmoor-files-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    // Deletes the folder and everything the test wrote into it when the object goes out of scope.
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

inline void write_file(const std::string& path, const std::string& bytes) {
    // The unnamed ofstream is flushed and closed at the end of this statement, so a read that
    // follows sees every byte; binary mode keeps "\r\n" unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Holds the one reference that make_string returns and releases it at the end of scope. The
// conversion lets it be passed where an rt::String* is expected; as a temporary argument it lives
// until the end of the full call.
struct StringRef {
    rt::String* s;
    explicit StringRef(std::string_view text) : s(rt::make_string(text)) {}
    ~StringRef() { RuntimeUnlockString(s); }
    operator rt::String*() const { return s; }
};

// Takes the returned String's reference and gives its bytes.
inline std::string take(rt::String* s) {
    std::string out = rt::to_std_string(s);
    RuntimeUnlockString(s);
    return out;
}

// Takes over a returned object reference and releases it once; copying is deleted so the same
// reference is never unlocked twice.
struct ObjectRef {
    rt::Object* o;
    explicit ObjectRef(rt::Object* object) : o(object) {}
    ObjectRef(const ObjectRef&) = delete;
    ~ObjectRef() { RuntimeUnlockObject(o); }
    rt::Object* get() const { return o; }
    explicit operator bool() const { return o != nullptr; }
};

inline std::string path_of(rt::Object* item) {
    return take(fileAbsolutePathGetter(item, 0));
}

} // namespace files_test
