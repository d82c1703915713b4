#pragma once
// A character as the screens read it, built for play from its base record and its template
// (the Game's makeCharacter). It lies this low so that the effects library can show a speaker
// without knowing the Game; the character model fills in the rest of its fields when it lands.
#include <string>

namespace vostrel {

struct CharacterRecord {
  int charId = 0;
  std::string name;    // the text of "Name:" and the id
  double height = 1;   // the figure's height factor; 1 is a character of normal size
};

}  // namespace vostrel
