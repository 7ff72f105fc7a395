// Combines the application's relocatable objects into one with the system
// linker (`ld -r`), which merges COMDAT groups and resolves what it can.
#pragma once

#include "tools/imagebuild/elf_object.h"

#include <string>
#include <vector>

namespace imagebuild {

struct CombinedObject {
    ElfObject object;
};

CombinedObject combine_objects(const std::vector<std::string>& objects);

// Adds to a link error the input objects that use the symbol it names.
std::string explain_with_sources(const std::string& message,
                                 const std::vector<std::string>& objects);

} // namespace imagebuild
