#pragma once
// The pieces of a draw digest: a running 64-bit hash of numbers, colours and addresses, and
// what each kind of object contributes (its place and look, and a leaf's content). Textures
// and masks are named by address; a digest that is kept must hold them (see `holding`) so
// that no other one can take such an address meanwhile.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/mask.hpp"
#include "platform/display/object.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/texture.hpp"

namespace platform {

// Textures and masks a kept digest names.
struct HeldResources {
  std::vector<std::shared_ptr<const Texture>> textures;
  std::vector<std::shared_ptr<const Mask>> masks;
};

class Digest {
 public:
  explicit Digest(std::uint64_t seed = 0, HeldResources* holding = nullptr)
      : state_(seed), holding_(holding) {}

  std::uint64_t value() const { return state_; }
  void word(std::uint64_t v) {
    // splitmix64's finaliser over the running state: every bit of v reaches every bit.
    std::uint64_t z = (state_ ^ v) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    state_ = z ^ (z >> 31);
  }
  void number(double v);
  void address(const void* p) { word(reinterpret_cast<std::uintptr_t>(p)); }
  void text(const std::string& s);
  void color(const Color& c);
  void point(const Point& p);
  void box(const Bounds& b);
  void matrix(const Affine& m);
  void texture(const std::shared_ptr<const Texture>& t);
  void mask(const std::shared_ptr<const Mask>& m);

 private:
  std::uint64_t state_;
  HeldResources* holding_;
};

// The object's own place and look. `withAlpha` false leaves its alpha out (drawn at full
// alpha, its own applied elsewhere).
void digestObjectState(Digest& d, const DisplayObject& o, bool withAlpha);
// The content of a leaf of a kind whose whole drawing is known here; false for any other kind
// (a game's own drawing), whose pixels no digest can vouch for.
bool digestLeafContent(Digest& d, const DisplayObject& o);
// Adds every texture and mask the object and its subtree name to `held`, shown or not.
void holdResources(const DisplayObject& o, HeldResources& held);

}  // namespace platform
