#pragma once
// The tutorial cards: a small stack of tilted cards, the top one showing a tutorial picture
// (and a text), that fades in under the default shield and flies off at the first tap, the
// back or the enter key, or close().
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "fx/effects.hpp"
#include "services/game_keys.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/tween.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {

// Initialised so that designated initialisers may leave any of them out.
struct TutorialOptions {
  std::string type = "tutorial";       // the top card's picture, of class "tutorial"
  std::optional<std::string> text{};   // a text id written on the top card
  std::function<void()> onComplete{};  // once the cards have flown off and gone
};

class TutorialCards : public platform::Group {
 public:
  // Flies the cards off, as the first tap does. Only the first call (or tap) counts.
  void close();

  bool closing() const { return closing_; }
  // Bottom to top: the two plain cards, then the card with the picture.
  platform::Image* card(int index) const { return cards_.at(std::size_t(index)).get(); }
  platform::Text* text() const { return text_.get(); }

 private:
  friend TutorialCards& playTutorial(Effects&, ui::Ui&, GameKeys&, TutorialOptions);
  void shown();

  Effects* effects_ = nullptr;
  ui::Ui* ui_ = nullptr;
  GameKeys* keys_ = nullptr;
  std::array<platform::Ref<platform::Image>, 3> cards_;
  platform::Ref<platform::Text> text_;
  std::function<void()> onComplete_;
  platform::TweenHandle fadeIn_;
  bool closing_ = false;
};

// On top of the stage. Its angles are drawn from the toolkit's random generator.
TutorialCards& playTutorial(Effects& effects, ui::Ui& ui, GameKeys& keys,
                            TutorialOptions options = {});

}  // namespace vostrel::fx
