// The entry declarations image code sees, read back as signatures. The names
// are the functions the header declares, listed at configure time.
#include "quillmoor_entries.h"

#include "tests/image/entry_signature.h"

namespace entry_check {

template <> struct TypeName<quillmoor::Object*> { static constexpr const char* kName = "Object*"; };
template <> struct TypeName<quillmoor::String*> { static constexpr const char* kName = "String*"; };
template <> struct TypeName<quillmoor::Array*> { static constexpr const char* kName = "Array*"; };
template <> struct TypeName<quillmoor::Object**> {
    static constexpr const char* kName = "Object**";
};

std::vector<EntrySignature> image_header_signatures() {
#define ENTRY(routine)                                                                             \
    { #routine, signature_of(&::routine) }
    return {
#include "image_header_entry_names.inc"
    };
#undef ENTRY
}

} // namespace entry_check
