#pragma once
// The characters of a text's previous layout, waiting to be reused by its next one: counters
// that change every frame make images only for characters they did not show before.
#include <memory>
#include <vector>

#include "text/bitmap_character.hpp"

namespace vostrel::typeloom {

class BitmapCharacterBucket {
 public:
  explicit BitmapCharacterBucket(std::vector<std::unique_ptr<BitmapCharacter>> characters)
      : collection_(std::move(characters)) {}
  // Destroys whatever was not taken.
  ~BitmapCharacterBucket() = default;

  // The first character left with this key, taken out; null when there is none.
  std::unique_ptr<BitmapCharacter> getInstance(const CharacterKey& key);
  void destroy() { collection_.clear(); }

 private:
  std::vector<std::unique_ptr<BitmapCharacter>> collection_;
};

}  // namespace vostrel::typeloom
