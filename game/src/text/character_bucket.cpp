/*
 * Searches the remaining characters from front to back, so equal keys are handed out in their
 * stored order, one per call.
 */
#include "text/character_bucket.hpp"

namespace vostrel::typeloom {

std::unique_ptr<BitmapCharacter> BitmapCharacterBucket::getInstance(const CharacterKey& key) {
  for (auto it = collection_.begin(); it != collection_.end(); ++it) {
    if ((*it)->getCharacter() == key) {
      // Moved out first, because erasing the element would otherwise destroy the character.
      std::unique_ptr<BitmapCharacter> found = std::move(*it);
      collection_.erase(it);
      return found;
    }
  }
  return nullptr;
}

}  // namespace vostrel::typeloom
