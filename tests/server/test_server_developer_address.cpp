// The developer actions are off unless asked for, and only a server on the loopback address
// answers them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "server/local_server.hpp"
#include "server/server_options.hpp"

namespace vostrel::server {
namespace {

TEST(DeveloperAddress, TheDeveloperActionsAreAnsweredOnTheLoopbackOnly) {
  EXPECT_NO_THROW(checkDeveloperAddress(true, "127.0.0.1"));
  for (const char* address : {"0.0.0.0", "192.168.1.20", "::", "localhost", ""}) {
    EXPECT_THROW(checkDeveloperAddress(true, address), std::invalid_argument) << address;
    EXPECT_NO_THROW(checkDeveloperAddress(false, address)) << address;
  }
}

TEST(DeveloperAddress, TheDeveloperActionsAreOffByDefault) {
  EXPECT_FALSE(ServerOptions{}.developer);
}

}  // namespace
}  // namespace vostrel::server
