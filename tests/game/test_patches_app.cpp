// killApp: ends the loop, except on the developer's simulator.
#include <gtest/gtest.h>

#include "util/patches_app.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

TEST(PatchesKillApp, EndsTheLoopUnlessOnTheSimulator) {
  for (const bool simulator : {false, true}) {
    SCOPED_TRACE(simulator ? "simulator" : "device");
    platform::Runtime rt(platform::testing::logicOnly());
    int frames = 0;
    rt.events().frame.add([&](const platform::FrameEvent&) {
      if (++frames == 3) killApp(rt, simulator);
      if (frames == 10) rt.quit(0);  // the simulator's loop must be ended by hand
    });
    const int code = rt.run();
    EXPECT_EQ(frames, simulator ? 10 : 3);
    EXPECT_EQ(code, simulator ? 0 : 1);
  }
}

}  // namespace
}  // namespace vostrel
