// The V-Radar map's camera view as drawn, over a camera that shows one still picture: the HUD
// facing the briefed outbreak, and the enlarged view with its banner.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/device/camera.hpp"
#include "radar_camera_fixture.hpp"

namespace vostrel::app::testing {
namespace {

// One picture for ever: a sky over a street, lighter towards the horizon.
class StillCamera final : public platform::device::CameraService {
 public:
  static constexpr int kWidth = 64, kHeight = 48;

  StillCamera() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      const bool sky = y < kHeight / 2;
      const auto shade = static_cast<std::uint32_t>(sky ? 120 + 4 * y : 60 + (y - kHeight / 2));
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t red = sky ? shade / 2 : shade + (x % 16 == 0 ? 40 : 0);
        pixels[static_cast<std::size_t>(y) * kWidth + x] =
            0xff000000u | red << 16 | shade << 8 | (sky ? 230u : shade);
      }
    }
    image_ = platform::Texture::fromPixels(kWidth, kHeight, pixels.data());
  }

  bool available() const override { return true; }
  void start() override { running_ = true; }
  void stop() override { running_ = false; }
  bool running() const override { return running_; }
  std::shared_ptr<const platform::Texture> image() const override { return image_; }
  void attach(platform::FilledShape& shape) override { shape.setFill(platform::ImagePaint{image_}); }

 private:
  std::shared_ptr<const platform::Texture> image_;
  bool running_ = false;
};

class RadarCameraGolden : public RadarCameraFixture {
 protected:
  void SetUp() override {
    RadarCameraFixture::SetUp();
    std::filesystem::create_directories(std::filesystem::path(VOSTREL_GOLDEN_DIR) / "screens");
    // The map as the game registers it, with the still camera in place of the desktop's.
    CompositionRoot& root = rig.root;
    const overlays::OverlayContext context{.game = game(),
                                           .ui = root.ui(),
                                           .effects = root.effects(),
                                           .assets = root.assets(),
                                           .random = root.streams().cosmetic,
                                           .keyboardFocus = root.keyboardFocus(),
                                           .urls = root.device().urls(),
                                           .client = root.client(),
                                           .particles = &root.particles(),
                                           .camera = &still(),
                                           .compass = &root.device().compass(),
                                           .accelerometer = &root.accelerometer()};
    root.scenes().registerScene(overlays::kVRadarMapName, [context] {
      return std::make_unique<overlays::VRadarMapOverlay>(overlays::VRadarMapUses{.context = context});
    });
  }

  // Aimed 5 degrees right of the outbreak, 120 m away, tilted a little.
  void aimed() {
    ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
    ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(120));
    device().accelerometer().setGravity(0, 0.1, -0.9);
    face(5);
  }

  // Outlives the rig: the map's exit at the rig's end still stops it.
  static StillCamera& still() {
    static StillCamera camera;
    return camera;
  }
};

TEST_F(RadarCameraGolden, FacingTheTarget) {
  ASSERT_NO_FATAL_FAILURE(aimed());
  rig.settle();
  EXPECT_TRUE(still().running());
  EXPECT_TRUE(rig.matchesGolden("screens/gpsUpdate-camera.png"));
}

TEST_F(RadarCameraGolden, TheEnlargedViewWithItsBanner) {
  ASSERT_NO_FATAL_FAILURE(aimed());
  tapEye();
  rig.settle();
  EXPECT_TRUE(rig.matchesGolden("screens/gpsUpdate-camera-full.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
