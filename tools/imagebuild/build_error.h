// The one error type of the image builder: a message naming what failed.
#pragma once

#include <stdexcept>
#include <string>

namespace imagebuild {

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace imagebuild
