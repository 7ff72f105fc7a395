// Links a fixture object with a manifest by the image builder, writes the
// four block files and loads them the way the program does.
#pragma once

#include "runtime/image/image.h"
#include "tools/imagebuild/image_blocks.h"

#include <string>
#include <vector>

namespace fixture {

// A fresh temporary folder, removed when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

void write_text(const std::string& path, const std::string& text);

// The manifest of fixtures/linked.cpp.
extern const char kLinkedManifest[];

// The named imports of a built code fix-up list.
struct Import {
    std::string name;
    uint32_t first_site;
};
std::vector<Import> imports_of(const imagebuild::ImageBlocks& blocks);

// Builds the image blocks from one object and a manifest text; throws
// imagebuild::BuildError.
imagebuild::ImageBlocks build(const std::string& object, const std::string& manifest_text);

// Builds, writes the block files and reads them back, then links and
// relocates them as the running image. Fails the current test on error.
struct Loaded {
    imagebuild::ImageBlocks built;
    rt::ImageBlocks blocks; // as loaded (the code block is executable)
    void* entry = nullptr;
};
Loaded load(const std::string& object, const std::string& manifest_text);

} // namespace fixture
