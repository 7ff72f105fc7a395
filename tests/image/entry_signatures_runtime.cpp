// The runtime's own declarations of its entries, read back as signatures
// from the same fragments the entry table is built from.
#include "runtime/core/core.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

#include "tests/image/entry_signature.h"

namespace entry_check {

template <> struct TypeName<rt::Object*> { static constexpr const char* kName = "Object*"; };
template <> struct TypeName<rt::String*> { static constexpr const char* kName = "String*"; };
template <> struct TypeName<rt::Array*> { static constexpr const char* kName = "Array*"; };

std::vector<EntrySignature> runtime_signatures() {
#define ENTRY(routine)                                                                             \
    { #routine, signature_of(&::routine) }
    return {
#include "runtime/core/entries.inc"
#include "runtime/image/entries.inc"
#include "runtime/objects/entries.inc"
    };
#undef ENTRY
}

} // namespace entry_check
