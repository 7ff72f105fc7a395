// Every test of this binary runs on the headless platform backend.
#include "platform/platform.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class HeadlessPlatform : public testing::Environment {
  public:
    void SetUp() override {
        setenv("QUILLMOOR_PLATFORM", "headless", 1);
        std::string error;
        ASSERT_TRUE(platform::initialize(error)) << error;
    }
    void TearDown() override { platform::shutdown(); }
};

const auto* const registered = testing::AddGlobalTestEnvironment(new HeadlessPlatform);

} // namespace
