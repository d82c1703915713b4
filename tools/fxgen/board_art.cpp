/*
 * Draws a fixed set of placeholder pictures with cairo and saves each as PNG data. writeBoardArt
 * first lists every picture with its path, size and painter, then passes them one at a time to
 * write, which owns the surface and calls the painter. The painters share no state: each one works
 * from the context, the size and a few parameters, so a picture comes out the same on every run.
 * Most of them paint in white or grey on a clear ground and are built from small helpers such as
 * softDisc and paintRing.
 */
#include "board_art.hpp"

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace fxgen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBackWidth = 700, kBackHeight = 600;  // content units
// Back images are painted at the window's scale, so there a pixel of the picture is a pixel
// of the canvas and the background is copied rather than resampled.
constexpr int kBackPixelScale = 2;
constexpr double kHorizon = 0.62;  // of the back image's height, where the ground begins

struct Rgb {
  double r, g, b;
};

struct Palette {
  Rgb skyTop, skyLow, groundNear, groundFar, shapes;
};

// A palette per id: the hue turns around the wheel, so neighbouring ids differ.
Palette paletteOf(int id) {
  // Id 1 sits at angle 0 and each further id turns 14.4 degrees, so the 25 ids go once round
  // without repeating an angle.
  const double turn = 2 * kPi * (id - 1) / kBackgroundIds;
  // Maps the cosine's -1 to 1 onto lo to hi, so a channel cannot leave its range. For id 1 and
  // phase 0 the cosine is 1, which gives hi: 0.55 for the red of the upper sky.
  const auto wave = [&](double phase, double lo, double hi) {
    return lo + (hi - lo) * (0.5 + 0.5 * std::cos(turn + phase));
  };
  // The rows follow the field order of Palette, near ground before far ground; swapping fields
  // there would swap colours here without an error.
  return {{wave(0, 0.25, 0.55), wave(2, 0.45, 0.7), wave(4, 0.7, 0.95)},
          {wave(1, 0.85, 1.0), wave(3, 0.85, 1.0), wave(5, 0.8, 1.0)},
          {wave(2, 0.2, 0.45), wave(4, 0.3, 0.55), wave(0, 0.15, 0.35)},
          {wave(3, 0.4, 0.7), wave(5, 0.5, 0.75), wave(1, 0.35, 0.6)},
          {wave(4, 0.1, 0.3), wave(0, 0.1, 0.3), wave(2, 0.15, 0.35)}};
}

using Painter = std::function<void(cairo_t*, int w, int h)>;

// Creates the parent folders, paints on a clear surface and saves it. Returns an empty string on
// success or a message with the path on a cairo failure; a folder that cannot be created throws
// instead.
std::string write(const std::filesystem::path& file, int w, int h, const Painter& paint) {
  std::filesystem::create_directories(file.parent_path());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  paint(cr, w, h);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? std::string() : file.string() + ": cannot write";
}

// Fills only the band from y0 to y1, with colour a at its top and b at its bottom, so two calls
// can meet at the horizon without overlapping.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb a, Rgb b, double x, double w) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_rectangle(cr, x, y0, w, y1 - y0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this drops only the one taken at
  // creation.
  cairo_pattern_destroy(p);
}

// Works in content units, not pixels: the caller has already scaled the context. At 700 by 600 the
// horizon lies at y = 372, and everything standing on it is measured upwards from there.
void paintBack(cairo_t* cr, int w, int h, int id) {
  const Palette pal = paletteOf(id);
  const double horizon = kHorizon * h;
  verticalGradient(cr, 0, horizon, pal.skyTop, pal.skyLow, 0, w);
  verticalGradient(cr, horizon, h, pal.groundFar, pal.groundNear, 0, w);
  // A far ridge, then a few blocks and trees standing on the horizon, placed by the id.
  cairo_set_source_rgb(cr, pal.shapes.r + 0.25, pal.shapes.g + 0.25, pal.shapes.b + 0.25);
  cairo_move_to(cr, 0, horizon);
  for (int k = 0; k <= 14; ++k) {
    const double x = w * k / 14.0;
    // The sine keeps the ridge between 5 and 55 units above the horizon, and adding the id shifts
    // the wave so that the outline differs between backgrounds.
    cairo_line_to(cr, x, horizon - 30 - 25 * std::sin(k * 1.3 + id));
  }
  cairo_line_to(cr, w, horizon);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, pal.shapes.r, pal.shapes.g, pal.shapes.b);
  for (int k = 0; k < 5; ++k) {
    // The remainder keeps the left edge below 640, and the widest shape is 60, so nothing runs off
    // the right side. For id 1 the first shape stands at 143, and the fifth wraps from 691 to 51.
    const double x = std::fmod(90.0 + 137.0 * k + 53.0 * id, w - 60.0);
    // Heights run from 60 to just under 150; id 1 with k = 0 gives 60 + 41 = 101.
    const double tall = 60 + std::fmod(41.0 * (k + id), 90.0);
    // Blocks and trees alternate along k, and the id decides which of the two comes first.
    if ((k + id) % 2 == 0) {
      cairo_rectangle(cr, x, horizon - tall, 40 + 10 * (k % 3), tall);
    } else {
      cairo_move_to(cr, x, horizon);
      cairo_line_to(cr, x + 25, horizon - tall);
      cairo_line_to(cr, x + 50, horizon);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
  }
  // The id, small, so a screenshot tells which background it is.
  char label[8];
  std::snprintf(label, sizeof label, "%02d", id);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_font_size(cr, 18);
  cairo_move_to(cr, 8, h - 10);
  cairo_show_text(cr, label);
}

// The white fades from alpha at the centre to nothing at the radius, so the disc has no visible
// rim and several can overlap smoothly.
void softDisc(cairo_t* cr, double cx, double cy, double r, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A single streak two pixels wide down the middle, clear at the top and brightest at the bottom.
void paintRain(cairo_t* cr, int w, int h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.9);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, w / 2.0 - 1, 0, 2, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void paintSplat(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, w / 2.0, h / 2.0);
  cairo_arc(cr, 0, 0, 0.9, 0, 2 * kPi);
  // Restored before the stroke: the path keeps its ellipse, but the pen goes back to plain pixels.
  // Under the scale of a 50 by 20 picture the line would be 25 times as thick across and 10 times
  // as thick down.
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void paintDrops(cairo_t* cr, int w, int h, int n) {
  for (int k = 0; k < 3 + n; ++k) {
    const double x = w * (0.2 + 0.6 * std::fmod(0.37 * (k + 1) * (n + 2), 1.0));
    const double y = h * (0.2 + 0.6 * std::fmod(0.53 * (k + 2) * (n + 1), 1.0));
    softDisc(cr, x, y, 6 + 3 * (k % 3), 0.8);
  }
}

void paintStar(cairo_t* cr, int w, int h) {
  softDisc(cr, w / 2.0, h / 2.0, w / 2.0, 0.9);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, w / 40.0);
  // Four lines through the centre, 45 degrees apart, make eight rays. They are stroked as one
  // path, so the crossing is no more opaque than the arms.
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 4;
    cairo_move_to(cr, w / 2.0 - std::cos(a) * w / 2.2, h / 2.0 - std::sin(a) * h / 2.2);
    cairo_line_to(cr, w / 2.0 + std::cos(a) * w / 2.2, h / 2.0 + std::sin(a) * h / 2.2);
  }
  cairo_stroke(cr);
}

// Seven faint discs around an ellipse. Each is blended on its own, so the overlaps grow denser
// towards the middle. At 128 pixels the discs reach 57.6 from the centre, inside the picture's 64.
void paintSmoke(cairo_t* cr, int w, int h) {
  for (int k = 0; k < 7; ++k) {
    const double a = k * 2 * kPi / 7;
    softDisc(cr, w / 2.0 + std::cos(a) * w / 5, h / 2.0 + std::sin(a) * h / 6, w / 4.0, 0.35);
  }
}

// Seven thin triangles fan out downwards, their tips 4 pixels apart and their feet a seventh of
// the width apart. At 250 wide the feet span about 10 to 240. Each beam fades out towards its
// foot.
void paintSunshine(cairo_t* cr, int w, int h) {
  for (int k = -3; k <= 3; ++k) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, p);
    cairo_move_to(cr, w / 2.0 + k * 4, 0);
    cairo_line_to(cr, w / 2.0 + k * w / 7.0 - 8, h);
    cairo_line_to(cr, w / 2.0 + k * w / 7.0 + 8, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// The face is painted over the edge colour and leaves 8 percent of it showing on each side, 4
// pixels for a 50 pixel tile.
void paintTile(cairo_t* cr, int w, int h, Rgb edge, Rgb face) {
  cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, face.r, face.g, face.b);
  cairo_rectangle(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.84);
  cairo_fill(cr);
}

void paintRing(cairo_t* cr, int w, int h, double width) {
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, width);
  // The radius is a full line width short of the border, which leaves half a line width clear
  // outside the stroke: width 4 in a 60 pixel picture reaches 28 of 30.
  cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - width, 0, 2 * kPi);
  cairo_stroke(cr);
}

void paintIconDisc(cairo_t* cr, int w, int h, Rgb colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 2, 0, 2 * kPi);
  cairo_fill(cr);
  // A ring of width 2 has the same radius as the disc, so it straddles the disc's edge.
  paintRing(cr, w, h, 2);
}

// Lays down no ground of its own, so it can also be drawn over an icon disc, as one of the item
// pictures does.
void paintCross(cairo_t* cr, int w, int h) {
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, w / 8.0);
  cairo_move_to(cr, w * 0.2, h * 0.2);
  cairo_line_to(cr, w * 0.8, h * 0.8);
  cairo_move_to(cr, w * 0.8, h * 0.2);
  cairo_line_to(cr, w * 0.2, h * 0.8);
  cairo_stroke(cr);
}

void paintBricks(cairo_t* cr, int w, int h) {
  cairo_set_source_rgb(cr, 0.55, 0.3, 0.22);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.8, 0.75, 0.7);
  cairo_set_line_width(cr, 2);
  const double row = h / 10.0;
  for (int r = 0; r <= 10; ++r) {
    cairo_move_to(cr, 0, r * row);
    cairo_line_to(cr, w, r * row);
    // Odd rows start a sixth of the width later, half a brick, so the upright joints are
    // staggered: 12.5 pixels at a width of 75. The last turn, r = 10, is there for the bottom
    // line; its uprights fall below the picture.
    for (double x = (r % 2) * w / 6.0; x < w; x += w / 3.0) {
      cairo_move_to(cr, x, r * row);
      cairo_line_to(cr, x, (r + 1) * row);
    }
  }
  cairo_stroke(cr);
}

// Fills the whole picture with opaque white first, unlike the effect pictures, which keep a clear
// ground.
void paintCracks(cairo_t* cr, int w, int h) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, w * 0.5, 0);
  cairo_line_to(cr, w * 0.35, h * 0.3);
  cairo_line_to(cr, w * 0.6, h * 0.5);
  cairo_line_to(cr, w * 0.4, h * 0.8);
  cairo_stroke(cr);
}

// The path is relative to the output folder, and paint receives w and h in pixels.
struct Picture {
  std::string path;
  int w, h;
  Painter paint;
};

}  // namespace

// Builds the full list before anything is written. A picture that cannot be saved adds a problem
// and the rest are still attempted.
std::vector<std::string> writeBoardArt(const std::filesystem::path& out) {
  std::vector<Picture> pictures;
  for (int id = 1; id <= kBackgroundIds; ++id) {
    char name[48];  // room for any int the format could print
    // The game names back images ".jpg"; the picture loader goes by the file's contents.
    std::snprintf(name, sizeof name, "assets/backgrounds/%02db.jpg", id);
    // The id is captured by value because the painter runs only after this loop has ended. The
    // picture is 1400 by 1200 pixels, and the scale lets paintBack go on working in 700 by 600.
    pictures.push_back({name, kBackWidth * kBackPixelScale, kBackHeight * kBackPixelScale, [id](cairo_t* cr, int, int) {
                          cairo_scale(cr, kBackPixelScale, kBackPixelScale);
                          paintBack(cr, kBackWidth, kBackHeight, id);
                        }});
  }
  const auto strip = [](cairo_t* cr, int w, int h) { verticalGradient(cr, 0, h, {0.2, 0.2, 0.25}, {0.05, 0.05, 0.1}, 0, w); };
  pictures.push_back({"assets/backgrounds/00t.png", 480, 100, strip});
  pictures.push_back({"assets/backgrounds/00f.png", 480, 150, strip});
  pictures.push_back({"assets/fx/rain.png", 128, 128, paintRain});
  pictures.push_back({"assets/fx/water_splat1.png", 50, 20, paintSplat});
  for (int n = 1; n <= 3; ++n) {
    pictures.push_back({"assets/fx/drops" + std::to_string(n) + ".png", 96, 96,
                        [n](cairo_t* cr, int w, int h) { paintDrops(cr, w, h, n); }});
  }
  pictures.push_back({"assets/fx/stars3.png", 128, 128, paintStar});
  pictures.push_back({"assets/fx/snow.png", 16, 16, [](cairo_t* cr, int w, int h) { softDisc(cr, w / 2.0, h / 2.0, w / 2.0, 1); }});
  pictures.push_back({"assets/fx/smoke3.png", 128, 128, paintSmoke});
  // The centre is at 60 percent of the height: y = 90 with radius 50, so the glow covers 40 to 140
  // of the 150 rows.
  pictures.push_back({"assets/fx/light.png", 100, 150, [](cairo_t* cr, int w, int h) { softDisc(cr, w / 2.0, h * 0.6, w / 2.0, 0.9); }});
  pictures.push_back({"assets/fx/ring.png", 60, 60, [](cairo_t* cr, int w, int h) { paintRing(cr, w, h, 4); }});
  pictures.push_back({"assets/weather/sunshine.png", 250, 250, paintSunshine});
  pictures.push_back({"assets/stage/ground2.png", 50, 50, [](cairo_t* cr, int w, int h) { paintTile(cr, w, h, {0.7, 0.7, 0.7}, {1, 1, 1}); }});
  pictures.push_back({"assets/stage/marker.png", 64, 64, [](cairo_t* cr, int w, int h) { paintRing(cr, w, h, 5); }});
  pictures.push_back({"assets/stage/hole2.png", 50, 50, [](cairo_t* cr, int w, int h) {
                        cairo_set_source_rgb(cr, 0.05, 0.04, 0.04);
                        cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 3, 0, 2 * kPi);
                        cairo_fill(cr);
                      }});
  pictures.push_back({"assets/stage/bricks.png", 75, 140, paintBricks});
  pictures.push_back({"assets/stage/cracks.png", 75, 140, paintCracks});
  // An opaque white disc on opaque black; its radius of 107.8 leaves a thin black rim inside the
  // 110 available.
  pictures.push_back({"assets/masks/groundMask.png", 220, 220, [](cairo_t* cr, int w, int h) {
                        cairo_set_source_rgb(cr, 0, 0, 0);
                        cairo_paint(cr);
                        cairo_set_source_rgb(cr, 1, 1, 1);
                        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.49, 0, 2 * kPi);
                        cairo_fill(cr);
                      }});
  pictures.push_back({"assets/icons/attack-button.png", 30, 30, [](cairo_t* cr, int w, int h) { paintRing(cr, w, h, 3); }});
  pictures.push_back({"assets/icons/move.png", 60, 60, [](cairo_t* cr, int w, int h) { paintTile(cr, w, h, {0.6, 0.6, 0.6}, {0.85, 0.85, 0.85}); }});
  pictures.push_back({"assets/icons/x-button.png", 60, 60, paintCross});
  // Each name becomes part of a file name, boost-NAME.png, so renaming an entry renames its
  // picture.
  const std::array<std::pair<const char*, Rgb>, 7> boosts{{{"attack", {1, 0.3, 0.3}},
                                                           {"defense", {0.3, 0.4, 1}},
                                                           {"health", {1, 0.5, 0.8}},
                                                           {"speed", {1, 1, 0.3}},
                                                           {"bad", {0.5, 0.2, 0.6}},
                                                           {"blind", {0.4, 0.2, 0.5}},
                                                           {"poison", {0.4, 0.6, 0.2}}}};
  for (const auto& [name, colour] : boosts) {
    // A plain copy for the painter to hold, since it is called after this loop is over.
    const Rgb c = colour;
    pictures.push_back({std::string("assets/icons/boost-") + name + ".png", 54, 54,
                        [c](cairo_t* cr, int w, int h) { paintIconDisc(cr, w, h, c); }});
  }
  pictures.push_back({"assets/items/000000.png", 60, 60, [](cairo_t*, int, int) {}});  // the blank item
  // The order matters: the disc is opaque and would cover the cross if it were painted second.
  pictures.push_back({"assets/items/000400.png", 60, 60, [](cairo_t* cr, int w, int h) {
                        paintIconDisc(cr, w, h, {0.45, 0.45, 0.5});
                        paintCross(cr, w, h);
                      }});

  std::vector<std::string> problems;
  for (const Picture& p : pictures) {
    std::string error = write(out / p.path, p.w, p.h, p.paint);
    if (!error.empty()) problems.push_back(std::move(error));
  }
  return problems;
}

}  // namespace fxgen
