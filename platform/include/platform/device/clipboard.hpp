#pragma once
// The pasteboard: one text shared with other apps.
#include <optional>
#include <string>
#include <string_view>

namespace platform::device {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void setText(std::string_view text) = 0;
  // Nothing when the pasteboard holds no text.
  virtual std::optional<std::string> text() const = 0;
};

// The system clipboard through SDL, which needs SDL's video subsystem (a window). Without it
// (headless runs, tests) the text stays inside the process.
class DesktopClipboard final : public Clipboard {
 public:
  void setText(std::string_view text) override;
  std::optional<std::string> text() const override;
  // Whether the system clipboard is in use right now.
  bool usesSystemClipboard() const;

 private:
  std::optional<std::string> local_;
};

}  // namespace platform::device
