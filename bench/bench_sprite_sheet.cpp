// Starting a sprite-sheet effect: the spark every touch plays (sheet 47). The first play of a
// sheet cuts its atlas into frame textures; later plays take the sheet kept from that cut.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "assets/asset_manager.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "fx/sheets/sheet_store.hpp"
#include "platform/runtime.hpp"

namespace {

namespace fs = std::filesystem;
using namespace vostrel;

struct Rig {
  fs::path root = fs::temp_directory_path() / ("vostrel-bench-sheet-" + std::to_string(::getpid()));
  platform::Folders folders = platform::Folders::underRoot(root / "data", root / "resource");
  vostrel::assets::PictureCache pictureCache;
  assets::AssetManager assets{folders, pictureCache,
                              assets::AssetOptions{.packageRoots = {fx_sheets::generatedFxRoot()}}};
  platform::Runtime runtime{platform::RuntimeOptions{.render = false}};
  fx_sheets::SheetStore sheets;
  platform::Group& layer = runtime.stage().add<platform::Group>();

  Rig() { fs::create_directories(folders.base(platform::Folder::Resource)); }
  ~Rig() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void BM_SparkFirstPlay(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    fx::SheetPictures pictures{rig.assets};  // nothing kept: every play cuts
    fx::Effects effects{rig.runtime, rig.sheets, pictures, rig.runtime.screenBounds()};
    effects.spriteSheet(rig.layer, 47).removeSelf();
    rig.runtime.stage().releaseRemoved();  // as the loop does at the end of a frame
  }
}

void BM_SparkPlayedAgain(benchmark::State& state) {
  Rig rig;
  fx::SheetPictures pictures{rig.assets};
  fx::Effects effects{rig.runtime, rig.sheets, pictures, rig.runtime.screenBounds()};
  effects.spriteSheet(rig.layer, 47).removeSelf();
  for (auto _ : state) {
    effects.spriteSheet(rig.layer, 47).removeSelf();
    rig.runtime.stage().releaseRemoved();
  }
}

}  // namespace

BENCHMARK(BM_SparkFirstPlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparkPlayedAgain)->Unit(benchmark::kMicrosecond);
