/*
 * Builds the test application's stage objects and passes presses on to the attached TestApp. The
 * pickers and the data box hand their value over only when closeOpen runs, which happens when
 * another one opens or a request is sent. Log lines pass a level check, are added as rows below
 * the earlier ones and bring the console into view. The console, its switch and the switch's label
 * can be removed for good, after which log does nothing. Until attach is called, the buttons have
 * no effect.
 */
#include "services/server_client/testapp/test_app_screen.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/log_lines.hpp"
#include "platform/widgets/button.hpp"

namespace vostrel::pelkora {

namespace {

constexpr double kWidth = 320;
constexpr double kConsoleHeight = 250;
constexpr double kConsoleFont = 8;
constexpr double kLabelTop = 262;
constexpr double kLabelGap = 20;
constexpr double kLabelLeft = 10;
constexpr double kButtonTop = 330;
constexpr double kButtonGap = 46;
constexpr double kButtonWidth = 100;
constexpr double kButtonHeight = 38;
constexpr double kBottomTop = 420;
constexpr double kDataBoxHeight = 40;
constexpr double kPickerRows = 3;

constexpr platform::Color kConsoleBackground{0.1, 0.1, 0.1, 1};
constexpr double kSwitchX = kWidth / 2;
constexpr double kSwitchY = 20;
constexpr double kSwitchRadius = 15;
constexpr double kSwitchOpacity = 0.3;
constexpr double kSwitchFont = 14;
constexpr platform::Color kSwitchLabelColor{0, 1, 0, 1};

}  // namespace

TestAppScreen::TestAppScreen(platform::Runtime& runtime, platform::KeyboardFocus& keyboard,
                             std::function<std::tm()> localNow)
    : runtime_(runtime), keyboard_(keyboard), localNow_(std::move(localNow)) {
  platform::Group& stage = runtime_.stage();
  platform::ScrollViewStyle consoleStyle;
  consoleStyle.background = kConsoleBackground;
  console_ = &stage.add<platform::ScrollView>(
      runtime_, consoleStyle,
      platform::ScrollViewOptions{.width = kWidth, .height = kConsoleHeight, .horizontal = false});
  // The console starts hidden; the switch or the first logged line that passes the level check
  // brings it up.
  console_->isVisible = false;
  player_ = &stage.add<platform::Text>(platform::TextOptions{.text = "PlayerId:"});
  // Anchored at the left edge, so the text grows to the right when the id gets longer.
  player_->anchorX = 0;
  player_->x = kLabelLeft;
  player_->y = kLabelTop;
  call_ = &stage.add<platform::Text>(platform::TextOptions{.text = "Call: "});
  call_->anchorX = 0;
  call_->x = kLabelLeft;
  call_->y = kLabelTop + kLabelGap;

  // The lambda refers to local variables only while the constructor runs. The press handler inside
  // it copies the member pointer and keeps this, so the screen must outlive its buttons.
  const auto button = [&](const char* label, int column, int row, auto onPress) {
    platform::ButtonStyle style;
    style.width = kButtonWidth;
    style.height = kButtonHeight;
    platform::Button& b = stage.add<platform::Button>(runtime_, style, label);
    // The width is split into three equal columns and each button sits at the middle of its own:
    // about 53, 160 and 267. The rows lie at 330 and 376.
    b.x = kWidth / 6 + column * kWidth / 3;
    b.y = kButtonTop + row * kButtonGap;
    b.released.add([this, onPress](const platform::TouchEvent&) { (this->*onPress)(); });
  };
  button("New User", 0, 0, &TestAppScreen::pressNewUser);
  button("Login User", 1, 0, &TestAppScreen::pressLoginUser);
  button("Request", 2, 0, &TestAppScreen::pressRequest);
  button("service", 0, 1, &TestAppScreen::openServicePicker);
  button("api", 1, 1, &TestAppScreen::openActionPicker);
  button("data", 2, 1, &TestAppScreen::openDataBox);

  switch_ = &stage.add<platform::Circle>(kSwitchRadius);
  switch_->x = kSwitchX;
  switch_->y = kSwitchY;
  switch_->alpha = kSwitchOpacity;
  switch_->touch.add([this](const platform::TouchEvent& event) {
    // Only the start of a touch toggles the console; reacting to the later phases as well would
    // flip it back within the same tap.
    if (event.phase == platform::TouchPhase::Began) consoleShown() ? hideConsole() : showConsole();
    return true;
  });
  switchLabel_ =
      &stage.add<platform::Text>(platform::TextOptions{.text = "L", .fontSize = kSwitchFont});
  switchLabel_->x = kSwitchX;
  switchLabel_->y = kSwitchY;
  switchLabel_->setFillColor(kSwitchLabelColor);
  // Uses write rather than log, so the line is recorded without a level check and the console
  // stays hidden. It needs console_, which is set above.
  write(log_lines::valuesText("start"), log_lines::ruleOf(log_lines::Level::Info).color);
}

void TestAppScreen::attach(TestApp& app) {
  // Only the address is kept, so the app must live as long as this screen can still use it.
  app_ = &app;
  refreshLabels();
}

void TestAppScreen::log(const std::string& tag, const std::string& line) {
  const log_lines::LevelRule rule = log_lines::ruleOf(log_lines::levelOfTag(tag));
  // The check for the console protects write, which uses it without looking. A line is dropped
  // when the screen's level lies below the threshold of its tag.
  if (!console_ || level_ < rule.threshold) return;
  write(log_lines::loggedText(tag, line), rule.color);
  showConsole();
}

// The console must exist when this is called. Each row is placed by its top edge at nextLineTop_,
// which then moves down by the row's measured height, so a line that wraps pushes the next one
// further down.
void TestAppScreen::write(const std::string& text, platform::Color color) {
  std::string shown = log_lines::stampedLine(localNow_(), text);
  platform::Text& row = console_->content().add<platform::Text>(
      platform::TextOptions{.text = shown, .fontSize = kConsoleFont, .width = kWidth});
  row.anchorX = row.anchorY = 0;
  row.y = nextLineTop_;
  row.setFillColor(color);
  nextLineTop_ += row.measuredHeight();
  // The scroll height never falls below the visible height: rows ending at 60 give 250, rows
  // ending at 400 give 400.
  console_->setScrollHeight(std::max(kConsoleHeight, nextLineTop_));
  // The text is moved away here, so this has to stay the last use of shown.
  lines_.push_back({std::move(shown), color});
}

void TestAppScreen::showConsole() {
  if (!console_) return;
  console_->isVisible = true;
  // Scrolls to the end even when the console is already visible, so a newly logged line comes into
  // view.
  console_->scrollTo({0, console_->maxScrollPosition().y}, kScrollDownMs);
}

void TestAppScreen::hideConsole() {
  if (console_) console_->isVisible = false;
}

void TestAppScreen::disableConsole() {
  // The list type is spelled out because the three pointers have different types and need the
  // common base.
  for (platform::DisplayObject* part : std::initializer_list<platform::DisplayObject*>{
           console_, switch_, switchLabel_}) {
    if (part) part->removeSelf();
  }
  // Cleared after the removal, so that later calls to log, showConsole, hideConsole and
  // consoleToFront find nothing and leave the removed objects alone.
  console_ = nullptr;
  switch_ = nullptr;
  switchLabel_ = nullptr;
}

void TestAppScreen::consoleToFront() {
  // The order matters: the part moved last ends up on top, so the label lies over the switch and
  // the switch over the console.
  for (platform::DisplayObject* part : std::initializer_list<platform::DisplayObject*>{
           console_, switch_, switchLabel_}) {
    if (part) part->toFront();
  }
}

void TestAppScreen::alert(platform::device::Alerts& alerts, const std::string& title,
                          const std::string& text) {
  platform::device::AlertRequest request;
  request.title = title;
  request.message = text;
  request.buttons = {"ok"};
  // The empty second argument means that nothing here reacts to the "ok" button.
  alerts.show(std::move(request), {});
}

void TestAppScreen::refreshLabels() {
  if (!app_) return;
  player_->setText("PlayerId: " + std::to_string(app_->playerId()));
  call_->setText(app_->callLabel());
}

// Hands over the value of whatever is open, removes it and brings the labels up to date. With
// nothing open it only refreshes the labels, so callers need not check first.
void TestAppScreen::closeOpen() {
  if (!app_) return;
  if (picker_) {
    // The choice is copied out before the picker is removed. The value of open_ then decides
    // whether it names a service or an action, so it must not be reset earlier.
    const std::string choice = picker_->selectedLabel(0);
    if (open_ == Open::ServicePicker) app_->chooseService(choice);
    if (open_ == Open::ActionPicker) app_->chooseAction(choice);
    picker_->removeSelf();
    picker_ = nullptr;
  }
  if (dataBox_) {
    // Text that does not decode is lost with the box, as the app keeps its previous record.
    app_->takeDataText(dataBox_->text());
    dataBox_->removeSelf();
    dataBox_ = nullptr;
  }
  open_ = Open::Nothing;
  refreshLabels();
}

void TestAppScreen::openPicker(Open which, const std::vector<std::string>& labels,
                               const std::string& current) {
  // Closes whatever is showing before anything new is added, so the area at the bottom holds one
  // picker or box at a time.
  closeOpen();
  if (labels.empty()) return;
  const auto at = std::find(labels.begin(), labels.end(), current);
  platform::PickerStyle style;
  style.width = kWidth;
  style.visibleRows = static_cast<int>(kPickerRows);
  picker_ = &runtime_.stage().add<platform::PickerWheel>(
      runtime_, style,
      std::vector<platform::PickerColumn>{
          {.labels = labels,
           .startIndex = at == labels.end() ? 0 : static_cast<std::size_t>(at - labels.begin())}});
  picker_->y = kBottomTop;
  // Set after closeOpen, which resets it, so that the next close knows what the choice means.
  open_ = which;
}

void TestAppScreen::openServicePicker() {
  // The check is needed here already, because the arguments read from the app before openPicker
  // runs.
  if (app_) openPicker(Open::ServicePicker, app_->services(), app_->service());
}

void TestAppScreen::openActionPicker() {
  if (app_) openPicker(Open::ActionPicker, app_->actions(), app_->action());
}

void TestAppScreen::openDataBox() {
  // Comes before dataText is read below, so a choice still showing in a picker is taken over and
  // the box opens with that action's data.
  closeOpen();
  if (!app_) return;
  platform::TextFieldOptions options;
  options.width = kWidth;
  options.height = kDataBoxHeight;
  options.text = app_->dataText();
  dataBox_ = &runtime_.stage().add<platform::TextField>(runtime_, keyboard_,
                                                        platform::TextFieldStyle{}, options);
  dataBox_->y = kBottomTop;
  open_ = Open::DataBox;
}

void TestAppScreen::pressNewUser() {
  if (app_) app_->newUser();
}

void TestAppScreen::pressLoginUser() {
  if (app_) app_->loginUser();
}

void TestAppScreen::pressRequest() {
  if (!app_) return;
  // Takes over a pending choice or typed data first, so the request is sent with what the screen
  // shows.
  closeOpen();
  app_->request();
}

}  // namespace vostrel::pelkora
