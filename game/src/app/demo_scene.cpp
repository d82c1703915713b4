/*
 * Builds a 480 by 320 scene once, in the constructor, under a single group on the runtime's stage.
 * After that the scene has no update of its own: the runtime's tweens move the badge, its glow and
 * the bars, a touch listener moves the orb, and a one-second timer rewrites the counter.
 */
#include "app/demo_scene.hpp"

#include <string>

#include "platform/display/image_files.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

namespace vostrel {

using namespace platform;

DemoScene::DemoScene(Runtime& runtime, const Folders& folders)
    : runtime_(runtime), folders_(folders), root_(runtime.stage().add<Group>()) {
  buildBackdrop();
  buildClip();
  buildBadge();
  buildDraggable();
  buildCounter();
}

void DemoScene::buildBackdrop() {
  auto& sky = root_.add<Rect>(480, 320);
  sky.anchorX = sky.anchorY = 0;
  sky.setFillColor(Color::hex(0x1b2838));

  auto& panel = root_.add<RoundedRect>(300, 70, 12);
  panel.x = 240;
  panel.y = 50;
  panel.setFillColor(Color::hex(0x2a475e, 0.9));
  panel.strokeWidth = 2;
  panel.setStrokeColor(Color::hex(0x66c0f4));

  TextOptions title;
  title.text = "V-Ostrel";
  title.fontSize = 28;
  auto& text = root_.add<Text>(title);
  text.x = 240;
  text.y = 38;

  TextOptions sub;
  sub.text = "platform demo · drag the orb · エージェント";
  sub.fontSize = 11;
  auto& subtitle = root_.add<Text>(sub);
  subtitle.x = 240;
  subtitle.y = 68;
  subtitle.setFillColor(Color::hex(0xc7d5e0));

  // The battle board's 9 x 5 cells, as grid lines.
  auto& grid = root_.add<Group>();
  grid.x = 260;
  grid.y = 150;
  constexpr double cell = 22;
  auto gridLine = [&](Point from, Point to) {
    grid.add<Line>(from, to).setStrokeColor(Color::hex(0x66c0f4, 0.35));
  };
  // Both loops include their upper bound, since n cells need n + 1 lines: 10 vertical and 6
  // horizontal. With 22-unit cells the grid is 198 by 110, from (260, 150) to (458, 260).
  for (int i = 0; i <= 9; ++i) gridLine(Point{i * cell, 0}, Point{i * cell, 5 * cell});
  for (int j = 0; j <= 5; ++j) gridLine(Point{0, j * cell}, Point{9 * cell, j * cell});
}

void DemoScene::buildBadge() {
  Image* image = newImage(root_, textures_, folders_, "images/badge.png", Folder::Resource);
  // The glow below borrows the badge's texture, so it is left out too; the constructor still goes
  // on to the orb and the counter.
  if (!image) return;  // the missing file has been logged
  auto& badge = *image;
  badge.x = 440;
  badge.y = 50;
  TweenOptions spin;
  spin.time = 4000;
  spin.iterations = 0;
  runtime_.tweens().to(badge, {{Property::Rotation, 360}}, spin);

  auto& glow = root_.add<Image>(badge.texture(), 48.0, 48.0);
  glow.x = 440;
  glow.y = 50;
  glow.blendMode = BlendMode::Add;
  glow.alpha = 0.4;
  TweenOptions pulse;
  pulse.time = 1200;
  pulse.iterations = 0;
  pulse.easing = easing::continuousLoop;
  runtime_.tweens().to(glow, {{Property::XScale, 1.6}, {Property::YScale, 1.6}}, pulse);
}

void DemoScene::buildClip() {
  auto& window = root_.add<Container>(160, 100);
  window.x = 110;
  window.y = 200;
  auto& back = window.add<Rect>(160, 100);
  back.setFillColor(Color::hex(0x0e1620));
  for (int i = 0; i < 6; ++i) {
    auto& bar = window.add<Rect>(24, 160);
    // The bars start at -90, -54, -18, 18, 54 and 90. The slide's 36 equals this spacing, so a
    // bar's target is its right neighbour's starting place; change both together.
    bar.x = -90.0 + i * 36;
    bar.rotation = 30;
    bar.setFillColor(Color::hex(i % 2 ? 0xe63946 : 0xf1faee, 0.8));
    TweenOptions slide;
    slide.time = 3000;
    slide.iterations = 0;
    slide.easing = easing::continuousLoop;
    runtime_.tweens().to(bar, {{Property::X, bar.x + 36}}, slide);
  }
}

void DemoScene::buildDraggable() {
  auto& orb = root_.add<Circle>(18);
  orb.x = 350;
  orb.y = 200;
  orb.setFillColor(Color::hex(0xf2b632));
  orb.strokeWidth = 3;
  orb.setStrokeColor(Color::hex(0xffffff, 0.8));
  // The listener holds this scene and the orb by reference, so both must be alive whenever a touch
  // can reach it.
  orb.touch.add([this, &orb](const TouchEvent& e) {
    switch (e.phase) {
      case TouchPhase::Began:
        runtime_.touches().setFocus(&orb, e.id);
        orb.setFillColor(Color::hex(0x9bdeac));
        break;
      case TouchPhase::Moved:
        // The centre jumps to the touch, with no grab offset kept: an orb at (350, 200) grabbed at
        // (360, 205) moves to (361, 205) on a move there.
        orb.x = e.x;
        orb.y = e.y;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        orb.setFillColor(Color::hex(0xf2b632));
        break;
    }
    return true;
  });
}

void DemoScene::buildCounter() {
  TextOptions digits;
  digits.text = "00";
  digits.font = std::string(Fonts::kCalculatorFamily);
  digits.fontSize = 18;
  auto& counter = root_.add<Text>(digits);
  counter.anchorX = 0;
  counter.x = 20;
  counter.y = 296;
  counter.setFillColor(Color::hex(0x9bdeac));
  // The timer's callback goes through this reference and checks it for null, so it does not touch
  // a counter that is gone.
  Ref<Text> ref(counter);
  runtime_.timers().start(
      1000,
      [ref](const TimerEvent& e) {
        // The remainder keeps the text to two digits and is not padded: a count of 99 shows "99",
        // 100 shows "0" and 107 shows "7".
        if (Text* t = ref.get()) t->setText(std::to_string(e.count % 100));
      },
      0, counter.lifetime().watch());
}

}  // namespace vostrel
