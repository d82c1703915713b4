/*
 * Turns unit kinds and the look tables into a list of pictures, then paints them to PNG files on
 * several threads. planPictures asks a PathOf, such as the one from loaderPaths, for each path and
 * pairs it with a closure; nothing is painted yet. writePictures later runs each closure on a
 * fresh context of its own, so a closure may leave a transform behind but must not change state
 * shared with another. A problem is noted as text and the other pictures go on.
 */
#include "plan.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <variant>

#include "figures.hpp"
#include "shapes.hpp"
#include "signs.hpp"

namespace artgen {
namespace looks = vostrel::assets::looks;
using vostrel::assets::AssetClass;
namespace {

// The outline stands this many frame units around the figure.
constexpr double kOutlineGrow = 1.5;
// The name plate: under the feet on full figures, over the chest on portraits.
constexpr double kPlateCentreY = 152, kPlateWidth = 84, kPlateHeight = 13;

// Each axis is scaled by itself: 180 x 320 pixels give 2 both ways, while a ratio other than 9 :
// 16 distorts the figure.
void toFrame(cairo_t* cr, int width, int height) {
  cairo_scale(cr, width / kFrameWidth, height / kFrameHeight);
}

// The battle mirrors the tokens of units off the player's side; only the token's plate reads
// mirrored, since the other formats are shown either way round.
bool paintFigure(cairo_t* cr, const UnitKind& unit, int w, int h, AssetClass cls) {
  toFrame(cr, w, h);
  const bool silhouette = cls == AssetClass::CharacterOutlines;
  drawFigure(Brush(cr, silhouette, kOutlineGrow), unit);
  if (silhouette) return true;
  const bool mirrored = cls == AssetClass::CharacterTokens && unit.mirroredInBattle;
  return drawNamePlate(cr, unit, {kPlateCentreY, kPlateWidth, kPlateHeight, mirrored});
}

bool paintPortrait(cairo_t* cr, const UnitKind& unit, int size) {
  const looks::FigureColours c = looks::figureColours(unit.side, unit.kind);
  cairo_pattern_t* back = cairo_pattern_create_radial(size * 0.5, size * 0.4, size * 0.05,
                                                      size * 0.5, size * 0.5, size * 0.55);
  const Rgb light = mix(c.body, {1, 1, 1}, 0.5);
  cairo_pattern_add_color_stop_rgb(back, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(back, 1, c.plate.r, c.plate.g, c.plate.b);
  cairo_set_source(cr, back);
  cairo_paint(cr);
  cairo_pattern_destroy(back);
  const Bust bust = bustOf(unit.family);
  cairo_save(cr);
  cairo_scale(cr, size / bust.size, size / bust.size);
  // A point is moved first and scaled second. With size 256 and a bust of size 64 centred on x 45,
  // the centre lands on (45 + 32 - 45) * 4 = 128, the middle of the picture.
  cairo_translate(cr, bust.size / 2 - bust.centreX, bust.size / 2 - bust.centreY);
  drawFigure(Brush(cr, false), unit);
  cairo_restore(cr);
  // The plate sits inside the round mask the portraits wear.
  cairo_scale(cr, size / kFrameWidth, size / kFrameWidth);
  // In this 90 x 90 square the plate is 63 wide and 13.5 high about y 68.4, so its lower corners
  // lie 43.6 from the middle, within the circle of radius 45.
  return drawNamePlate(cr, unit, {kFrameWidth * 0.76, kFrameWidth * 0.7, kFrameWidth * 0.15});
}

}  // namespace

// The returned function keeps references to both arguments, so they must outlive it. It appends to
// `problems` without a lock.
PathOf loaderPaths(const vostrel::assets::AssetClasses& classes,
                   std::vector<std::string>& problems) {
  return [&classes, &problems](AssetClass cls, const std::string& id) {
    using vostrel::assets::AssetId;
    // all_of holds for an empty text, hence the check before it. "10" becomes the number 10, while
    // "-1" and "1a" stay text.
    const bool number =
        !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
    // A class of one fixed file takes any id.
    auto path =
        classes.path(cls, number ? AssetId(std::stoi(id)) : AssetId(id.empty() ? "_" : id));
    if (auto* error = std::get_if<vostrel::assets::AssetError>(&path)) {
      problems.push_back(error->message);
      // planPictures still lists a picture with this empty path; writePictures then reports and
      // skips it.
      return std::string();
    }
    return std::get<std::string>(std::move(path));
  };
}

std::vector<Picture> planPictures(const std::vector<UnitKind>& kinds, const PathOf& pathOf) {
  std::vector<Picture> pictures;
  for (const UnitKind& unit : kinds) {
    for (const looks::UnitPicture& format : looks::unitPictures()) {
      const int w = format.width, h = format.height;
      const std::string path = pathOf(format.cls, std::to_string(unit.kind));
      if (format.cls == AssetClass::Portraits) {
        // The unit is copied, so `kinds` need not outlive the plan. Only the width goes along, as
        // a portrait is laid out as a square.
        pictures.push_back(
            {path, w, h, [unit, w](cairo_t* cr) { return paintPortrait(cr, unit, w); }});
        continue;
      }
      const AssetClass cls = format.cls;
      pictures.push_back(
          {path, w, h, [unit, w, h, cls](cairo_t* cr) { return paintFigure(cr, unit, w, h, cls); }});
    }
  }
  for (const looks::IconLook& icon : looks::iconLooks()) {
    // This closure and those for masks, shapes and panels refer to the table's own entry, which
    // must live until writePictures is done.
    pictures.push_back({pathOf(AssetClass::Icons, std::string(icon.id)), looks::kIconPixels,
                        looks::kIconPixels, [&icon](cairo_t* cr) {
                          return drawIcon(cr, icon, looks::kIconPixels);
                        }});
  }
  for (const looks::MaskLook& mask : looks::maskLooks()) {
    pictures.push_back({pathOf(AssetClass::Masks, std::string(mask.id)), mask.width, mask.height,
                        [&mask](cairo_t* cr) {
                          drawMask(cr, mask);
                          return true;
                        }});
  }
  for (const looks::ShapeLook& shape : looks::shapeLooks()) {
    pictures.push_back({pathOf(shape.cls, std::string(shape.id)), shape.width, shape.height,
                        [&shape](cairo_t* cr) { return drawShape(cr, shape); }});
  }
  for (const looks::PanelLook& panel : looks::panelLooks()) {
    pictures.push_back({pathOf(panel.cls, std::string(panel.id)), panel.width, panel.height,
                        [&panel](cairo_t* cr) { return drawPanel(cr, panel); }});
  }
  return pictures;
}

std::vector<std::string> writePictures(const std::vector<Picture>& pictures,
                                       const std::filesystem::path& out, int threads) {
  std::vector<std::string> problems;
  std::mutex guard;
  const auto report = [&](std::string problem) {
    const std::lock_guard lock(guard);
    problems.push_back(std::move(problem));
  };
  // Made before any thread starts, since cairo creates no folders. The error is dropped here
  // because a missing folder shows up as "cannot write" later.
  for (const Picture& p : pictures) {
    std::error_code error;
    std::filesystem::create_directories((out / p.path).parent_path(), error);
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // Each index goes to one thread: with 3 pictures and 2 threads, 0, 1 and 2 are handed out
    // once, and 3 and 4 end the loops.
    for (std::size_t i = next++; i < pictures.size(); i = next++) {
      const Picture& p = pictures[i];
      if (p.path.empty()) {
        report("a picture without a package path");
        continue;
      }
      cairo_surface_t* surface =
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
      cairo_t* cr = cairo_create(surface);
      const bool complete = p.paint(cr);
      cairo_destroy(cr);
      if (!complete) report(p.path + ": the font lacks a glyph");
      const std::string file = (out / p.path).string();
      if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        report(file + ": cannot write");
      }
      cairo_surface_destroy(surface);
    }
  };
  std::vector<std::thread> pool;
  // The calling thread works too, so 4 threads start 3 more, and 0 or less leaves the caller
  // alone.
  for (int t = 1; t < std::max(threads, 1); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // Threads finish in varying order; sorting after the joins gives the report a steady one.
  std::ranges::sort(problems);
  return problems;
}

}  // namespace artgen
