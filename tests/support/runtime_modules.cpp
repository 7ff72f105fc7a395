// Every test of this binary runs on the assembled runtime: the entry table
// and each module's fault reporters and hooks are installed, as the program
// entry installs them.
#include "runtime/modules.h"

#include <gtest/gtest.h>

namespace {

class AssembledRuntime : public testing::Environment {
  public:
    void SetUp() override { rt::install_runtime_modules(); }
};

const auto* const registered = testing::AddGlobalTestEnvironment(new AssembledRuntime);

} // namespace
