#pragma once
// "mailTop", the Mail Box: the messages kept on the device, newest first, with new mail fetched
// from the game server once per opening (`alreadyOpen` in its parameters marks the fetch done,
// so a return from Read Message or the news page does not fetch again; a failed fetch is tried
// again at the next building). Nothing is fetched while more than kMailCapacity are stored.
//
// The rows appear one every 50 ms, each fading in; until the last has had its turn the window
// cannot be closed, and a full inbox is told after them. Leaving for another overlay stops what
// is still to come. A message without text is given the greeting, in the stored list itself.
// A tap on an unread row tells the server it was read, books its gift and opens Read Message
// with it. It hands nothing back.
#include <cstddef>
#include <functional>
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/mail/mail_uses.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

class MailTopOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Mail Box";
  static constexpr const char* kNewsText = "News";
  static constexpr const char* kFetchFailedText =
      "Sorry couldn't retrieve new messages, network might be unreachable";
  static constexpr const char* kInboxFullText = "Your inbox is full, can't get new messages";
  static constexpr const char* kAllyRowText = "[%(time)s] %(senderName)s:\n Wants to form an alliance";
  static constexpr const char* kMessageRowText = "[%(time)s] %(senderName)s\n %(brief)s";
  static constexpr const char* kAlreadyOpenKey = "alreadyOpen";
  static constexpr const char* kTutorialFlag = "menu:mail:01";
  static constexpr int kTutorialSpeaker = 20;
  static constexpr double kRowGapMs = 50;
  static constexpr double kRowFadeMs = 100;
  static constexpr double kReadIconAlpha = 0.5;

  struct Row {
    platform::Json message;
    platform::Ref<platform::Group> bar;
    platform::Ref<platform::Text> text;
    platform::Ref<platform::DisplayObject> icon;
  };

  explicit MailTopOverlay(MailUses uses);

  // The rows shown so far, newest message first.
  const std::vector<Row>& rows() const { return rows_; }
  platform::Text* countLabel() const { return count_.get(); }
  platform::Text* newsLabel() const { return news_.get(); }
  platform::DisplayObject* twitterIcon() const { return twitter_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  platform::Json& params() const;
  void buildBottomBar();
  void onTap(platform::DisplayObject& object, std::function<void()> action);
  void fetch();
  void giveGreetings();
  void layOut();
  void buildRow(std::size_t index);
  void finishLayOut(std::size_t count);
  void tapRow(const platform::Json& message);
  void openMessage(const platform::Json& message, const platform::Json& reward);
  void leave();

  MailUses uses_;
  std::vector<platform::Json> newestFirst_;
  std::vector<Row> rows_;
  platform::Ref<platform::Text> count_;
  platform::Ref<platform::Text> news_;
  platform::Ref<platform::DisplayObject> twitter_;
  std::vector<ui::Touchable> taps_;
  bool leaving_ = false;  // for another overlay: rows and alerts still to come are dropped
};

}  // namespace vostrel::overlays
