// Signatures of entry routines as text ("String*(String*,int32_t)"), so that
// the runtime's declarations and the image header's can be compared. Each
// side names its own Object, String and Array types through TypeName.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace entry_check {

template <typename T> struct TypeName; // a type without a name fails to compile

template <> struct TypeName<void> { static constexpr const char* kName = "void"; };
template <> struct TypeName<bool> { static constexpr const char* kName = "bool"; };
template <> struct TypeName<int32_t> { static constexpr const char* kName = "int32_t"; };
template <> struct TypeName<float> { static constexpr const char* kName = "float"; };
template <> struct TypeName<double> { static constexpr const char* kName = "double"; };
template <> struct TypeName<void*> { static constexpr const char* kName = "void*"; };
template <> struct TypeName<const char*> { static constexpr const char* kName = "const char*"; };
template <> struct TypeName<const void*> { static constexpr const char* kName = "const void*"; };

template <typename R, typename... Args> std::string signature_of(R (*)(Args...)) {
    std::string text = std::string(TypeName<R>::kName) + "(";
    const char* args[] = {TypeName<Args>::kName..., ""};
    for (size_t i = 0; i < sizeof...(Args); ++i)
        text += (i ? "," : "") + std::string(args[i]);
    return text + ")";
}

struct EntrySignature {
    std::string name;
    std::string signature;
};

// The entries as the runtime declares them, one per row of its fragments.
std::vector<EntrySignature> runtime_signatures();

// The entries as quillmoor_entries.h declares them for image code.
std::vector<EntrySignature> image_header_signatures();

} // namespace entry_check
