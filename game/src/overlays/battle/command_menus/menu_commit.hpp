#pragma once
// How a command menu answers its opener once. It keeps every element it makes touchable in
// one list; the main action and the cancel button commit (the `once` flag), which removes the
// touch handling of the whole list at once. Whatever answers first (accept, cancel, a bar
// button, "Use", the skip's OK) marks the menu answered, and every later path finds it so and
// does nothing, also in the 500 ms after "Use" and during the skip's fade. The bar over the
// button row (interactions or items) has its own open mark, so it never opens twice at a time.
#include <vector>

#include "ui/touchable.hpp"

namespace vostrel::overlays {

class MenuCommit {
 public:
  // An element made touchable; its handling goes when the menu commits.
  void add(ui::Touchable touchable);
  // The main action or the cancel button: false once committed or answered; otherwise sets
  // the flag and removes the touch handling of every element in the list.
  bool commit();
  bool committed() const { return once_; }
  // The one answer: false when the menu has answered already.
  bool answer();
  bool answered() const { return answered_; }
  // Removes the touch handling of every element in the list (a bar button answers so, without
  // setting the commit flag).
  void removeTouches();

  // The bar: false while it is open or once the menu committed; otherwise marks it open.
  bool openBar();
  void closeBar() { barOpen_ = false; }
  bool barOpen() const { return barOpen_; }

 private:
  std::vector<ui::Touchable> touches_;
  bool once_ = false;
  bool answered_ = false;
  bool barOpen_ = false;
};

}  // namespace vostrel::overlays
