#include "platform/app_options.hpp"

#include <charconv>

namespace platform {
namespace {

std::optional<int> positive(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

AppOptionsResult parseAppOptions(const std::vector<std::string>& args) {
  AppOptionsResult result;
  AppOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    auto number = [&](std::optional<int>& into) {
      if (const std::string* v = value()) {
        into = positive(*v);
        if (!into) result.error = arg + " needs a whole number above 0, not \"" + *v + "\"";
      }
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      number(o.frames);
    } else if (arg == "--scale") {
      number(o.scale);
    } else if (arg == "--screenshot") {
      if (const std::string* v = value()) o.screenshot = *v;
    } else if (arg == "--data-root") {
      if (const std::string* v = value()) o.dataRoot = *v;
    } else {
      o.rest.push_back(arg);
    }
    if (!result.error.empty()) return result;
  }
  if (o.headless && !o.frames) result.error = "--headless needs --frames N";
  return result;
}

}  // namespace platform
