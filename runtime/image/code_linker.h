// Linking the image's code: binding named imports to runtime entries and
// library routines, queueing plug-in member imports, and making the code's
// data references absolute. Relocating the data block by its fix-up list.
#pragma once

#include "runtime/image/image_blocks.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A "!" import bound after the plug-ins are installed.
struct DeferredImport {
    std::string name; // without the leading "!": class "!" member
    uint32_t first_site;
};

// Libraries loaded for "!X" imports, one load per name compared without
// regard to letter case; failed loads are remembered too.
class LibraryCache {
  public:
    using Open = std::function<void*(const char*)>;
    explicit LibraryCache(Open open) : m_open(std::move(open)) {}
    void* library(const std::string& name);

  private:
    struct Loaded {
        std::string name;
        void* handle;
    };
    Open m_open;
    std::vector<Loaded> m_loaded;
};

struct LinkServices {
    std::function<void*(std::string_view)> find_entry;
    LibraryCache* libraries = nullptr;
    std::function<void*(void*, const char*)> library_symbol;
};

enum class LinkStatus {
    linked,
    failed,  // a library or routine is missing: the message is for the user
    damaged, // the fix-up list does not fit its blocks
};

// Applies the code fix-up list. On `failed` or `damaged`, `message` says why.
// Deferred imports are pushed onto `deferred`, most recent first.
LinkStatus link_code(ImageBlocks& blocks, const LinkServices& services,
                     std::vector<DeferredImport>& deferred, std::string& message);

// Walks the site chain from `first_site` and stores at each site the
// relative call operand to `target`. false when a site lies outside the code
// block or the chain does not end.
bool patch_site_chain(Block& code, uint32_t first_site, const void* target, std::string& message);

// Applies the data fix-up list to the data block, then releases the list.
// false with `message` when a run would write outside the data block.
bool relocate_data(ImageBlocks& blocks, std::string& message);

} // namespace rt
