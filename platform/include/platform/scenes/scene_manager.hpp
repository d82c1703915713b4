#pragma once
// SceneManager: scenes by name, changes between them, and one modal overlay at a time.
//
// Every request (go to a scene, open or close the overlay, remove scenes) is queued and carried
// out at the manager's next step, which runs in the loop's frame listeners, in the order made,
// each once the transition before it has ended. So a button may go to another scene from its
// own listener, and a scene may remove itself from its exit handler: nothing changes while the
// caller's code is on the stack. While a transition runs, touches are blocked; while a modal
// overlay is open, touches do not reach what lies beneath it.
//
// Scenes that leave the screen are kept, hidden, until removed; going back to a kept scene enters
// it again without a new onCreate. A request for the scene already on screen (or on its way
// there) does nothing: to build a scene afresh, pass through another one and remove it.
//
// The overlay is made afresh by its factory at every opening. One completion callback is in
// force: each opening replaces it with its own (or with none); a close runs it once with the
// close's result and lets it go; a quiet close, used to hand over to another overlay, leaves it
// for the next opening to replace or for the chain's final close to run. Going to another
// scene closes the overlay first and runs the completion with an empty result; removing every
// scene (a reboot) drops the completion without running it.
//
// The order within one change: the new scene's onCreate (when it is not kept), the old scene's
// onExit, the transition, the new scene's onEnter. An opening: the overlay's onCreate, the
// current scene's onOverlayOpened, the fade in, the overlay's onEnter. A close: the overlay's
// onExit, the current scene's onOverlayClosed (unless quiet), the fade out, the overlay's
// onDestroy, the completion (unless quiet), onClosed.
//
// The manager lives within its Runtime and must be destroyed before it.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/display/shapes.hpp"
#include "platform/scenes/scene.hpp"
#include "platform/signal.hpp"

namespace platform {

class Runtime;
class ViewFade;

enum class Transition {
  None,       // at once
  Fade,       // the old view fades out, then the new one fades in; together they take the time
              // (with no old view, the new one fades in over all of it)
  CrossFade,  // both at once over the time (for an overlay: the same as Fade)
};

struct GoToOptions {
  Transition transition = Transition::Fade;
  double timeMs = 500;
  SceneParams params{};
};

using OverlayCompletion = std::function<void(const OverlayResult&)>;

struct OverlayOptions {
  Transition transition = Transition::Fade;
  double timeMs = 300;
  SceneParams params{};
  bool modal = true;  // touches do not reach the scene beneath
  OverlayCompletion onComplete{};
};

struct CloseOverlayOptions {
  Transition transition = Transition::Fade;
  double timeMs = 200;
  // Leaves the completion in force alone and does not tell the scene beneath: the overlay is
  // being replaced by another.
  bool quiet = false;
  OverlayResult result{};
  std::function<void()> onClosed{};  // once the overlay is gone (also when none was open)
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;

  explicit SceneManager(Runtime& runtime);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Registering a name again replaces its factory.
  void registerScene(std::string name, Factory factory);
  // Forgets the factory of that name (a scene of it already made stays until removed).
  void unregisterScene(std::string_view name);
  bool isRegistered(std::string_view name) const;

  // Each returns false, and queues nothing, for a name without a factory.
  bool goTo(const std::string& name, GoToOptions options = {});
  bool openOverlay(const std::string& name, OverlayOptions options = {});
  void closeOverlay(CloseOverlayOptions options = {});

  // A removed scene on screen exits first; every removed scene is destroyed.
  void removeScene(const std::string& name);
  void removeOtherScenes();  // all but the current scene; the overlay stays
  void removeAllScenes();    // every scene and the overlay, leaving no current scene

  // The scene on screen: during a change, the one coming in. Null or "" when there is none.
  Scene* currentScene() const { return current_.get(); }
  std::string currentSceneName() const;
  // A live scene (not the overlay) by name, or null.
  Scene* findScene(std::string_view name) const;
  // The open overlay, from its opening until its close begins; null or "" otherwise.
  Scene* overlay() const;
  std::string overlayName() const;
  bool overlayIsModal() const { return overlay() != nullptr && overlayModal_; }
  // Live scenes in the order they were made.
  std::vector<std::string> sceneNames() const;

  bool transitioning() const { return transition_ != nullptr; }
  // Nothing running and nothing queued.
  bool idle() const { return !transition_ && requests_.empty(); }

  // Told just before every handler the manager calls on a scene or overlay, with the scene and
  // the handler's name ("onCreate", "onEnter", "onExit", "onDestroy", "onOverlayOpened",
  // "onOverlayClosed"); the manager's state is already what the handler will see. For logging
  // and for tracking what is on screen: a listener cannot stop or change the handler.
  Signal<void(Scene&, std::string_view)> beforeHandler{"scene handler observer"};

  // The group holding the scene views, the overlay and the touch blockers, on the stage.
  Group& layer() const { return layer_; }
  Runtime& runtime() const { return runtime_; }

 private:
  struct GoToRequest {
    std::string name;
    GoToOptions options;
  };
  struct OpenRequest {
    std::string name;
    OverlayOptions options;
  };
  struct CloseRequest {
    CloseOverlayOptions options;
  };
  enum class Removal { One, Others, All };
  struct RemoveRequest {
    Removal which;
    std::string name;
  };
  using Request = std::variant<GoToRequest, OpenRequest, CloseRequest, RemoveRequest>;
  struct RunningTransition;

  void step(double nowMs);
  void carryOut(Request& request, double nowMs);
  void advanceTransition(double nowMs);
  void startTransition(std::unique_ptr<ViewFade> fade, std::function<void()> onEnd);
  void updateBlockers();

  // Scene changes and removals (scene_change.cpp).
  void changeScene(GoToRequest& request, double nowMs);
  void finishChange(const Ref<Scene>& previous, const Ref<Scene>& next);
  void remove(const RemoveRequest& request);
  void removeNow(Scene& scene);

  // The overlay (overlay_change.cpp).
  void beginOpen(OpenRequest& request, double nowMs);
  void beginClose(CloseOverlayOptions options, double nowMs);
  void leaveOverlay(bool quiet);
  void finishClose(const CloseOverlayOptions& options);
  void closeAtOnce(bool quiet);
  void runCompletion(const OverlayResult& result);

  // Making and unmaking (scene_manager.cpp).
  std::unique_ptr<Scene> make(const std::string& name, bool asOverlay, Group& parent);
  void destroy(std::unique_ptr<Scene> scene);
  void call(Scene& scene, std::string_view handler, const std::function<void()>& fn);

  Runtime& runtime_;
  Group& layer_;
  Group& sceneLayer_;
  Group& overlayLayer_;
  Rect& modalBlocker_;
  Rect& transitionBlocker_;

  std::map<std::string, Factory, std::less<>> factories_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Ref<Scene> current_;
  std::unique_ptr<Scene> overlay_;
  bool overlayOpen_ = false;  // false from the start of its close
  bool overlayModal_ = true;
  OverlayCompletion completion_;

  std::deque<Request> requests_;
  std::unique_ptr<RunningTransition> transition_;
  std::vector<std::unique_ptr<Scene>> released_;  // destroyed; freed at the next step
  bool stepping_ = false;
  Lifetime lifetime_;
};

}  // namespace platform
