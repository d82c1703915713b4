// The frame's navigation. The drawing of the window is in base_window.cpp.
#include "overlays/frame/base.hpp"

#include <stdexcept>
#include <utility>

#include "overlays/frame/back_chain.hpp"

namespace vostrel::overlays {

void Overlay::buildFrame(const FrameOptions& options) {
  params_ = overlayParamsOf(*this);
  if (!params_ || params_->game != &context_.game) {
    throw std::logic_error("overlay frame: " + name() + " was not shown by the Game");
  }
  isClosing_ = false;
  closedByButton_ = false;
  buildWindow(options);
  isOpening = false;
}

void Overlay::done(int doneCnt) {
  if (isOpening || isClosing_) return;
  isClosing_ = true;
  // Held here: clearFrame forgets the record, and walking back needs it after
  // that.
  Game& game = context_.game;
  OverlayParamsRef walked = params_;
  for (int i = 1; i < doneCnt; ++i) {
    OverlayParamsRef back = fromParamsOf(*walked);
    if (!back) break;
    walked = std::move(back);
  }
  cleanUp();
  clearFrame();

  const std::string from = fromOf(*walked);
  OverlayParamsRef fromParams = fromParamsOf(*walked);
  if (!from.empty()) {
    // The walked record decides the kind of return, not the record returned to. An opener
    // may name the way back without a record for it: the Game then shows that overlay anew.
    if (walked->data.value("_fromFade", false)) {
      game.crossFadeOverlay(from, std::move(fromParams));
    } else {
      game.changeOverlay(from, std::move(fromParams));
    }
    return;
  }
  game.hideOverlay();
}

void Overlay::changeOverlay(const std::string& next, OverlayParamsRef data) {
  if (isClosing_) return;
  if (!data) data = makeOverlayParams();
  data->game = &context_.game;
  linkBack(data, params_);
  context_.game.changeOverlay(next, std::move(data));
}

void Overlay::crossFadeOverlay(const std::string& next, OverlayParamsRef data) {
  if (isClosing_) return;
  if (!data) data = makeOverlayParams();
  data->game = &context_.game;
  linkBack(data, params_);
  context_.game.crossFadeOverlay(next, std::move(data));
}

void Overlay::refresh() {
  if (isClosing_) return;
  // The very record again, so its way back and its completion come along.
  const std::string self = params_->data.value("overlayName", name());
  if (params_->data.value("_fromFade", false)) {
    context_.game.crossFadeOverlay(self, params_);
  } else {
    context_.game.changeOverlay(self, params_);
  }
}

void Overlay::clearFrame() {
  // Closes the on-screen keyboard of any text field still editing.
  context_.keyboardFocus.clear();
  // The scene manager removes the view itself; only the handles are dropped
  // here.
  windowView = nullptr;
  scrollView = nullptr;
  underFrame = nullptr;
  window_ = nullptr;
  closeButton_ = nullptr;
  closeGlow_ = nullptr;
  currentCashLabel = nullptr;
  originX = originY = width = height = 0;
  params_.reset();
}

}  // namespace vostrel::overlays
