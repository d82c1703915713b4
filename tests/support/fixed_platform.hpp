#pragma once
// Platform facts a test chooses, in place of the machine's own: by default a Linux simulator.
#include <utility>

#include "platform/device/platform_info.hpp"

namespace vostrel::testing {

class FixedPlatform : public platform::device::PlatformInfo {
 public:
  FixedPlatform() {
    facts_.platformName = "linux";
    facts_.environment = platform::device::RunEnvironment::Simulator;
  }
  explicit FixedPlatform(platform::device::PlatformFacts facts) : facts_(std::move(facts)) {}
  const platform::device::PlatformFacts& facts() const override { return facts_; }

  platform::device::PlatformFacts facts_;
};

}  // namespace vostrel::testing
