/*
 * Passes text to and from SDL's clipboard while its video subsystem is up, with local_ as the
 * store when it is not or when an SDL call fails.
 */
#include "platform/device/clipboard.hpp"

#include <SDL.h>

#include "c_ptr.hpp"
#include "platform/log.hpp"

namespace platform::device {

namespace {
void sdlFree(char* p) { SDL_free(p); }
}  // namespace

bool DesktopClipboard::usesSystemClipboard() const { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void DesktopClipboard::setText(std::string_view text) {
  if (usesSystemClipboard()) {
    if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return;
    print("WARN", "clipboard", SDL_GetError());
  }
  local_ = std::string(text);
}

std::optional<std::string> DesktopClipboard::text() const {
  if (usesSystemClipboard()) {
    if (SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
    // SDL allocates this string, so it has to go back through SDL_free.
    const CPtr<char, sdlFree> text(SDL_GetClipboardText());
    if (text) return std::string(text.get());
  }
  return local_;
}

}  // namespace platform::device
