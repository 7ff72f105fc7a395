// Links object files with a manifest by the image builder and loads the
// result into this process the way the program loads its image.
#pragma once

#include <string>
#include <vector>

namespace gametest {

// The entry function of the loaded image, with the manifest's entry
// replaced by `entry`; nullptr after a failure, reported to the current test.
// The plug-ins are left out unless `plugin_library` names the file of the
// manifest's one plug-in, which the entry then installs.
void* load_image(const std::string& manifest_path, const std::string& entry,
                 const std::vector<std::string>& objects, const std::string& plugin_library = {});

// The instance size the loaded image's class table gives class `name`; 0
// when there is no such class.
int instance_size_of(const std::string& name);

} // namespace gametest
