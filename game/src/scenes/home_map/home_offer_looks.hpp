#pragma once
// What the home map's offers show between their steps: story bits told one after another and
// the cash effect that waits for a tap. Every continuation runs only while the hub's visit
// lasts, and a sequence's completion is handed on at most once.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenes/home_map/home_offers.hpp"

namespace vostrel::scenes::home {

struct StoryLine {
  int charId = 0;
  std::vector<std::string> keys;  // one story bit's lines, in order
  bool isRight = false;
};

// The lines as story bits in a row, then `next`. Without a text kit nothing can be told and
// `next` runs at once.
void tellStories(const OfferUses& uses, std::vector<StoryLine> lines, std::function<void()> next);

// The cash effect counting from 0 up to `amount` in a short roll and waiting for a tap, then
// `next`.
void showCashGain(const OfferUses& uses, double amount, std::function<void()> next);

// A completion that passes on only its first call, so that a look calling back twice cannot
// end a sequence twice.
template <class... Args>
std::function<void(Args...)> firstCallOnly(std::function<void(Args...)> done) {
  auto called = std::make_shared<bool>(false);
  return [called, done = std::move(done)](Args... args) {
    if (*called) return;
    *called = true;
    if (done) done(std::forward<Args>(args)...);
  };
}

}  // namespace vostrel::scenes::home
