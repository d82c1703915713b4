#pragma once
// Stand-in pictures for files that are not there, so a screen still shows where each picture
// goes: a flat colour of the asset class, a thin lighter border and the id in small text.
//
// The build paints a picture for every id the look table knows (placeholder_looks.hpp); a box
// for an id it does not know is logged once, as a DEBUG line, so the table can grow.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "assets/asset_class.hpp"
#include "platform/display/color.hpp"
#include "platform/display/texture.hpp"
#include "platform/render/renderer.hpp"

namespace vostrel::assets {

// The same muted colour for every placeholder of a class, different between classes.
platform::Color placeholderColor(AssetClass cls);

class PlaceholderPainter {
 public:
  // `scale`: texture pixels per content unit (the canvas's scale keeps the text sharp).
  explicit PlaceholderPainter(int scale = 1);

  // A picture of width x height content units (signs ignored; at least one unit). While one is
  // shown, asking again for the same class, label and size gives that very picture.
  std::shared_ptr<const platform::Texture> paint(AssetClass cls, std::string_view label,
                                                 double width, double height);
  int scale() const { return scale_; }

 private:
  void noteUnknown(AssetClass cls, std::string_view label);
  void forgetGone();

  platform::Renderer renderer_{1};
  int scale_;
  std::set<std::string, std::less<>> unknown_;
  // The pictures made, by class, label and size; held weakly, so one nothing shows is freed.
  std::map<std::tuple<AssetClass, std::string, double, double>,
           std::weak_ptr<const platform::Texture>>
      made_;
  std::size_t forgetAt_ = kFirstForget;
  static constexpr std::size_t kFirstForget = 64;
};

}  // namespace vostrel::assets
