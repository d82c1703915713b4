/*
 * Draws modal alerts on the stage and keeps them in open_, newest last; the newest one gets the
 * keys and typed text. show builds an alert's objects, and a button, a key or cancel leads to
 * finish, which removes them and then calls back. Alerts are looked up by handle, because entries
 * in open_ move and disappear. While the newest alert has a text field, this code holds the text
 * input switch and puts the earlier state back afterwards.
 */
#include "platform/device/alerts.hpp"

#include <algorithm>

#include "platform/guard.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/utf8_edit.hpp"
#include "device/panel_text.hpp"

namespace platform::device {
namespace {

constexpr double kPad = 14;
constexpr double kGap = 8;
constexpr double kButtonHeight = 28;
constexpr double kFieldHeight = 24;
const Color kPanel = Color::hex(0x2b2f3a);
const Color kPanelEdge = Color::hex(0x8a93a8);
const Color kButton = Color::hex(0x465066);
const Color kButtonPressed = Color::hex(0x6b7896);
const Color kFieldBack = Color::hex(0xf2f2f2);

// Alert texts hang from their top edge.
Text& addText(Group& parent, const std::string& text, double size, double width, Color color) {
  Text& t = addPanelText(parent, text, size, width, color);
  t.anchorY = 0;
  return t;
}

}  // namespace

DesktopAlerts::DesktopAlerts(Runtime& runtime) : runtime_(runtime) {
  runtime_.events().modalKey.add([this](const KeyEvent& e) { return onKey(e); }, lifetime_.watch());
  runtime_.events().textInput.add([this](const TextInputEvent& e) { onText(e.text); },
                                  lifetime_.watch());
  runtime_.events().frame.add([this](const FrameEvent&) { keepOnTop(); }, lifetime_.watch());
}

DesktopAlerts::~DesktopAlerts() {
  // Closing the program closes its alerts without answers, as a phone does.
  if (Group* g = layer_.get()) g->removeSelf();
  // Text input would otherwise stay on after an alert with a field is destroyed unanswered.
  if (textInputOwned_) runtime_.events().setTextInputActive(textInputBefore_);
}

// Made on first use, and made again if the previous group has gone from the stage.
Group& DesktopAlerts::layer() {
  if (!layer_) {
    Group& g = runtime_.stage().add<Group>();
    g.name = "alerts";
    layer_ = g;
  }
  return *layer_;
}

AlertHandle DesktopAlerts::show(AlertRequest request, AlertCallback callback) {
  if (request.buttons.empty()) request.buttons.emplace_back("OK");
  if (request.buttons.size() > kMaxButtons) {
    print("WARN", "alert has", request.buttons.size(), "buttons; only the first", kMaxButtons,
          "are shown");
    request.buttons.resize(kMaxButtons);
  }
  Open open;
  open.handle = AlertHandle{++lastId_};
  open.callback = std::move(callback);
  open.text = request.textField;
  // build runs before the entry moves into open_, so the button listeners it adds must keep the
  // handle and not a pointer to this local.
  build(open, request);
  open_.push_back(std::move(open));
  layer().toFront();
  // Has to follow the push, since it looks at the newest entry.
  updateTextInput();
  return open_.back().handle;
}

void DesktopAlerts::build(Open& open, const AlertRequest& request) {
  const double w = runtime_.options().contentWidth, h = runtime_.options().contentHeight;
  Group& group = layer().add<Group>();
  group.name = "alert";
  open.group = group;

  // Takes every touch and tap that misses the panel's buttons.
  Rect& blocker = group.add<Rect>(w, h);
  blocker.x = w / 2;
  blocker.y = h / 2;
  blocker.setFillColor(Color{0, 0, 0, 0.4});
  blocker.isHitTestable = true;
  blocker.touch.add([](const TouchEvent&) { return true; });
  blocker.tap.add([](const TapEvent&) { return true; });

  // With content 320 wide the panel is 280 and the inner width 252.
  const double pw = std::min(300.0, w - 40);
  const double inner = pw - 2 * kPad;
  Group& panel = group.add<Group>();
  panel.x = w / 2;
  panel.y = h / 2;
  // The height of 10 is provisional; the real one is set once the contents are laid out.
  RoundedRect& back = panel.add<RoundedRect>(pw, 10, 8);
  back.setFillColor(kPanel);
  back.setStrokeColor(kPanelEdge);
  back.strokeWidth = 1.5;

  // Lay out from the top at y = 0, then centre the panel on the screen.
  double y = kPad;
  std::vector<DisplayObject*> placed;
  if (!request.title.empty()) {
    Text& title = addText(panel, request.title, 15, inner, Color::white());
    title.y = y;
    y += title.height() + kGap;
    placed.push_back(&title);
  }
  if (!request.message.empty()) {
    Text& message = addText(panel, request.message, 12, inner, Color::hex(0xd8dce6));
    message.y = y;
    y += message.height() + kGap;
    placed.push_back(&message);
  }
  if (open.text) {
    Rect& fieldBack = panel.add<Rect>(inner, kFieldHeight);
    fieldBack.anchorY = 0;
    fieldBack.y = y;
    fieldBack.setFillColor(kFieldBack);
    placed.push_back(&fieldBack);
    Text& field = addText(panel, "", 12, inner - 8, Color::hex(0x202020));
    field.setAlign(TextAlign::Left);
    field.y = y + 4;
    open.field = field;
    placed.push_back(&field);
    y += kFieldHeight + kGap;
  }
  const std::size_t n = request.buttons.size();
  const bool row = n <= 2;  // two side by side, more stacked, as phones do
  // For an inner width of 252, two buttons are (252 - 8) / 2 = 122 wide and start at -126 and 4,
  // so the second ends at 126.
  const double bw = row ? (inner - kGap * double(n - 1)) / double(n) : inner;
  for (std::size_t i = 0; i < n; ++i) {
    const double bx = row ? -inner / 2 + double(i) * (bw + kGap) : -inner / 2;
    const double by = row ? y : y + double(i) * (kButtonHeight + kGap / 2);
    addButton(open, panel, request.buttons[i], static_cast<int>(i) + 1,
              Bounds{bx, by, bx + bw, by + kButtonHeight});
  }
  // The last stacked button has no gap below it: three take 3 * 32 - 4 = 92.
  y += row ? kButtonHeight : double(n) * (kButtonHeight + kGap / 2) - kGap / 2;
  const double ph = y + kPad;

  back.setHeight(ph);
  // Set before the loop below, which moves the background along with the other children and so
  // brings it to 0, the panel's centre.
  back.y = ph / 2;
  for (std::size_t i = 0; i < panel.numChildren(); ++i) panel.child(i).y -= ph / 2;
  showField(open);
}

// index counts from 1 and is what the callback receives. The label is a sibling of the button in
// the panel, so it is placed at the button's own coordinates.
void DesktopAlerts::addButton(Open& open, Group& panel, const std::string& label, int index,
                              Bounds box) {
  RoundedRect& button = panel.add<RoundedRect>(box.width(), box.height(), 5);
  button.x = (box.xMin + box.xMax) / 2;
  button.y = (box.yMin + box.yMax) / 2;
  button.setFillColor(kButton);
  button.name = label;
  Text& text = addText(panel, label, 13, box.width() - 6, Color::hex(0xffe27a));
  text.anchorY = 0.5;
  text.x = button.x;
  text.y = button.y;
  const AlertHandle handle = open.handle;
  // A Ref and not a pointer: the listener finds it empty if the button has gone.
  Ref<RoundedRect> self(button);
  button.touch.add([this, handle, index, self](const TouchEvent& e) {
    RoundedRect* b = self.get();
    if (!b) return true;
    const bool inside = b->contentBounds().contains(Point{e.x, e.y});
    switch (e.phase) {
      case TouchPhase::Began:
        // With the focus, this button keeps getting the touch after it slides off, which the
        // inside tests below depend on.
        runtime_.touches().setFocus(b, e.id);
        b->setFillColor(kButtonPressed);
        break;
      case TouchPhase::Moved:
        b->setFillColor(inside ? kButtonPressed : kButton);
        break;
      case TouchPhase::Ended:
        // The colour goes back before finish, which takes the button off the stage; b is not used
        // after that.
        b->setFillColor(kButton);
        // Only a release over the button answers, so sliding off first takes the press back.
        if (inside) {
          const Open* o = find(handle);
          finish(handle, AlertResult{AlertAction::Clicked, index, o && o->text ? *o->text : ""});
        }
        break;
      case TouchPhase::Cancelled:
        b->setFillColor(kButton);
        break;
    }
    return true;
  });
  open.buttons.emplace_back(button);
}

DesktopAlerts::Open* DesktopAlerts::find(AlertHandle handle) {
  for (Open& o : open_) {
    if (o.handle == handle) return &o;
  }
  return nullptr;
}

const DesktopAlerts::Open* DesktopAlerts::find(AlertHandle handle) const {
  for (const Open& o : open_) {
    if (o.handle == handle) return &o;
  }
  return nullptr;
}

bool DesktopAlerts::cancel(AlertHandle handle) {
  const Open* o = find(handle);
  if (!o) return false;
  // Index 0 means no button. The field's text is copied into the result before finish erases the
  // entry.
  finish(handle, AlertResult{AlertAction::Cancelled, 0, o->text.value_or("")});
  return true;
}

bool DesktopAlerts::isOpen(AlertHandle handle) const { return find(handle) != nullptr; }

// The callback is moved out and runs last, when the entry is erased and text input settled. It can
// therefore show or cancel alerts, which changes open_, without upsetting this function. A second
// answer for the same handle finds nothing and returns.
void DesktopAlerts::finish(AlertHandle handle, AlertResult result) {
  const auto it = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.handle == handle; });
  if (it == open_.end()) return;  // answered already
  AlertCallback callback = std::move(it->callback);
  if (Group* g = it->group.get()) g->removeSelf();
  open_.erase(it);
  updateTextInput();
  if (callback) guarded("alert callback", [&] { callback(result); });
}

// Takes the same index from 1 as the result, so 1 reads buttons[0]. An unknown handle or an index
// out of range gives nullopt.
std::optional<Point> DesktopAlerts::buttonCentre(AlertHandle handle, int index) const {
  const Open* o = find(handle);
  if (!o || index < 1 || static_cast<std::size_t>(index) > o->buttons.size()) return std::nullopt;
  const RoundedRect* b = o->buttons[static_cast<std::size_t>(index) - 1].get();
  if (!b) return std::nullopt;
  return b->localToContent(Point{0, 0});
}

std::optional<std::string> DesktopAlerts::fieldText(AlertHandle handle) const {
  const Open* o = find(handle);
  if (!o) return std::nullopt;
  // Also nullopt for an open alert without a field; an empty field gives an empty string.
  return o->text;
}

bool DesktopAlerts::onKey(const KeyEvent& e) {
  if (open_.empty()) return false;
  // Releases and other phases are swallowed too, so they don't reach the game while an alert is
  // open.
  if (e.phase != KeyPhase::Down) return true;
  Open& top = open_.back();
  if (e.keyName == "back") {
    // This erases the entry top refers to, so top must not be used afterwards; the same goes for
    // finish below.
    cancel(top.handle);
  } else if (e.keyName == "enter") {
    // Enter presses the last button: with two buttons the answer is 2.
    const int last = static_cast<int>(top.buttons.size());
    finish(top.handle, AlertResult{AlertAction::Clicked, last, top.text.value_or("")});
  } else if (e.keyName == "deleteBack" && top.text) {
    *top.text = std::string(utf8::withoutLastCharacter(*top.text));
    showField(top);
  }
  return true;  // modal: the keys are the alert's
}

void DesktopAlerts::onText(const std::string& text) {
  if (open_.empty() || !open_.back().text) return;
  *open_.back().text += text;
  showField(open_.back());
}

void DesktopAlerts::showField(const Open& open) {
  // The bar is a caret for display only and never enters open.text, so results don't contain it.
  if (Text* t = open.field.get()) t->setText(open.text.value_or("") + "|");
}

// The earlier state is saved only on taking over. If input was off and two alerts with fields open
// in turn, the second saves nothing, and closing both turns it off again.
void DesktopAlerts::updateTextInput() {
  const bool wanted = !open_.empty() && open_.back().text.has_value();
  if (wanted && !textInputOwned_) {
    textInputBefore_ = runtime_.events().textInputActive();
    textInputOwned_ = true;
    runtime_.events().setTextInputActive(true);
  } else if (!wanted && textInputOwned_) {
    textInputOwned_ = false;
    runtime_.events().setTextInputActive(textInputBefore_);
  }
}

void DesktopAlerts::keepOnTop() {
  if (open_.empty()) return;
  Group* g = layer_.get();
  if (!g) {
    // Something cleared the whole stage: the alerts are gone, so they answer as dismissed.
    std::vector<AlertHandle> gone;
    // Handles are copied first because cancel erases from open_ and runs callbacks. An alert
    // opened by such a callback is not in the list and stays open.
    for (const Open& o : open_) gone.push_back(o.handle);
    for (AlertHandle handle : gone) cancel(handle);
    return;
  }
  Group* parent = g->parent();
  // The last child is in front, so the layer moves only when something else has been added after
  // it.
  if (parent && parent->indexOf(*g) + 1 != parent->numChildren()) g->toFront();
}

}  // namespace platform::device
