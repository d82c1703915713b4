/*
 * Opens an SDL window, shows finished canvas frames in it and turns SDL events into callbacks.
 * Impl owns the SDL objects; open fills it step by step, present copies the canvas into a
 * streaming texture and draws that letterboxed, and pump drains the event queue. Drawing and
 * pointer input share the same letterbox, so a touch lands on the content seen beneath it.
 */
#include "platform/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/render/letterbox.hpp"

namespace platform {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int contentWidth = 0, contentHeight = 0;
  // Set between a left press and its release, so that plain hovering produces no touches.
  bool mouseDown = false;

  // Runs for a half-opened window too, hence the null checks. The texture goes before its renderer
  // and the renderer before its window; the last call pairs with the SDL_InitSubSystem in open.
  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Worked out afresh from the current output size on each call, so a resized window needs no
  // handling of its own.
  Letterbox letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return Letterbox::fit(w, h, contentWidth, contentHeight);
  }

  // Mouse coordinates are in window points, which differ from renderer pixels on HiDPI screens.
  Point mouseToContent(int mx, int my) const {
    int ww = 1, wh = 1, rw = 1, rh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &rw, &rh);
    // A window 400 points wide with 800 renderer pixels turns mouse x 100 into pixel 200 before
    // the letterbox is taken off.
    return letterbox().toContent(Point{mx * double(rw) / ww, my * double(rh) / wh});
  }
};

namespace {

// Backspace edits while text input is on and otherwise means "back", like Escape. Keys without a
// case get SDL's name in lower case, such as "left shift".
std::string keyName(SDL_Keycode key, bool textInput) {
  switch (key) {
    case SDLK_BACKSPACE: return textInput ? "deleteBack" : "back";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "enter";
    default: break;
  }
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Touch-screen fingers get ids of their own, apart from the mouse's 1.
TouchId fingerId(SDL_FingerID finger) { return 1000 + static_cast<TouchId>(finger); }

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, because unique_ptr must be able to delete it.
Window::~Window() = default;

// Returns null on failure, with the reason in `error` if one was given. The message is built
// before impl is destroyed, so SDL's clean-up calls cannot replace the error text.
std::unique_ptr<Window> Window::open(const std::string& title, const Canvas& canvas,
                                     std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<Window> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
  // Created only once video has started, since its destructor shuts video down again.
  auto impl = std::make_unique<Impl>();
  impl->contentWidth = canvas.contentWidth();
  impl->contentHeight = canvas.contentHeight();
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  canvas.pixelWidth(), canvas.pixelHeight(),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) return fail("cannot open a window");
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) return fail("cannot create a renderer");
  // SDL reads this hint when a texture is created, so it has to come before the next call.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, canvas.pixelWidth(),
                                    canvas.pixelHeight());
  if (!impl->texture) return fail("cannot create the frame texture");
  SDL_StopTextInput();  // SDL starts with it on; text fields turn it on when they need it
  return std::unique_ptr<Window>(new Window(std::move(impl)));  // private constructor
}

// The texture keeps the pixel size of the canvas given to open, so canvases passed here must match
// it.
void Window::present(const Canvas& canvas) {
  // The canvas is premultiplied, but every frame starts from an opaque background, so its
  // pixels are opaque and can be shown as they are.
  SDL_UpdateTexture(impl_->texture, nullptr, canvas.pixels(), canvas.stride());
  const Letterbox box = impl_->letterbox();
  // Black fills the bars that the letterbox leaves around the picture.
  SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(impl_->renderer);
  const SDL_Rect dest{static_cast<int>(box.x), static_cast<int>(box.y),
                      static_cast<int>(box.width), static_cast<int>(box.height)};
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, &dest);
  SDL_RenderPresent(impl_->renderer);
}

void Window::pump(const WindowInput& input) {
  // SDL's text input is switched only when it differs from what the caller wants, and before
  // polling.
  if (input.textInputActive != (SDL_IsTextInputActive() == SDL_TRUE)) {
    input.textInputActive ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  auto touch = [&](TouchId id, TouchPhase phase, Point p) {
    if (input.touch) input.touch(id, phase, p.x, p.y);
  };
  auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    // SDL gives finger positions as fractions of the window: 0.5 across an 800 pixel output is
    // pixel 400.
    return impl_->letterbox().toContent(Point{double(f.x) * w, double(f.y) * h});
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (input.quit) input.quit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports fingers as a simulated mouse; skipping those keeps one finger from
        // arriving as two touches.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          impl_->mouseDown = true;
          touch(1, TouchPhase::Began, impl_->mouseToContent(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (impl_->mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
          touch(1, TouchPhase::Moved, impl_->mouseToContent(e.motion.x, e.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
          impl_->mouseDown = false;
          touch(1, TouchPhase::Ended, impl_->mouseToContent(e.button.x, e.button.y));
        }
        break;
      case SDL_FINGERDOWN:
        touch(fingerId(e.tfinger.fingerId), TouchPhase::Began, fingerPoint(e.tfinger));
        break;
      case SDL_FINGERMOTION:
        touch(fingerId(e.tfinger.fingerId), TouchPhase::Moved, fingerPoint(e.tfinger));
        break;
      case SDL_FINGERUP:
        touch(fingerId(e.tfinger.fingerId), TouchPhase::Ended, fingerPoint(e.tfinger));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key gives a single Down.
        if (input.key && e.key.repeat == 0) {
          input.key(keyName(e.key.keysym.sym, input.textInputActive),
                    e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up);
        }
        break;
      case SDL_TEXTINPUT:
        // Typed text comes through here, separately from the key events, and is ignored while text
        // input is off.
        if (input.text && input.textInputActive) input.text(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && input.suspend) input.suspend();
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && input.resume) input.resume();
        break;
      default: break;
    }
  }
}

}  // namespace platform
