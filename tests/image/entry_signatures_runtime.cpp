// The runtime's own declarations of its entries, read back as signatures
// from the same fragments the entry table is built from.
#include "runtime/core/core.h"
#include "runtime/files/files.h"
#include "runtime/graphics/graphics.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "runtime/plugins/plugins.h"
#include "runtime/sound/sound.h"
#include "runtime/ui/ui.h"

#include "tests/image/entry_signature.h"

namespace entry_check {

// The runtime's types get the same text as the header's quillmoor types, so matching declarations
// give equal strings.
template <> struct TypeName<rt::Object*> { static constexpr const char* kName = "Object*"; };
template <> struct TypeName<rt::String*> { static constexpr const char* kName = "String*"; };
template <> struct TypeName<rt::Array*> { static constexpr const char* kName = "Array*"; };
template <> struct TypeName<rt::Object**> { static constexpr const char* kName = "Object**"; };

std::vector<EntrySignature> runtime_signatures() {
// Each ENTRY row of the eight fragment files expands to its name as a string and the signature of
// the global routine it names; a row whose routine uses a type without a TypeName fails to
// compile.
#define ENTRY(routine)                                                                             \
    { #routine, signature_of(&::routine) }
    return {
#include "runtime/core/entries.inc"
#include "runtime/files/entries.inc"
#include "runtime/graphics/entries.inc"
#include "runtime/image/entries.inc"
#include "runtime/objects/entries.inc"
#include "runtime/plugins/entries.inc"
#include "runtime/sound/entries.inc"
#include "runtime/ui/entries.inc"
    };
#undef ENTRY
}

} // namespace entry_check
