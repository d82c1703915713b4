/*
 * Walks the arguments once, taking the values of two options and passing the rest on in unused.
 * Problems are collected in errors and the walk goes on, so one bad option does not hide later
 * ones.
 */
#include "platform/device/launch_arguments.hpp"

#include <variant>

namespace platform::device {

LaunchArguments parseLaunchArguments(const std::vector<std::string>& args) {
  LaunchArguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--url" && arg != "--notification") {
      out.unused.push_back(arg);
      continue;
    }
    // No link or JSON text starts with "--", so that is the next option, not a value.
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
      out.errors.push_back(arg + " needs a value");
      // An empty value is skipped along with its option, or it would end up in unused. A following
      // option is left for the next round.
      if (i + 1 < args.size() && args[i + 1].empty()) ++i;
      continue;
    }
    const std::string& value = args[++i];
    if (arg == "--url") {
      if (out.url) out.errors.push_back("--url given more than once; the first one counts");
      else out.url = value;
      continue;
    }
    // Only a notification that decoded fully blocks later ones; after a bad one, the next still
    // gets its chance.
    if (out.notification) {
      out.errors.push_back("--notification given more than once; the first one counts");
      continue;
    }
    auto decoded = decodeJson(value);
    if (const auto* bad = std::get_if<JsonError>(&decoded)) {
      out.errors.push_back("--notification is not JSON (line " + std::to_string(bad->line) +
                           ", column " + std::to_string(bad->column) + "): " + bad->message);
      continue;
    }
    std::string why;
    auto event = NotificationEvent::fromJson(std::get<Json>(decoded), &why);
    if (!event) {
      out.errors.push_back("--notification: " + why);
      continue;
    }
    // Replaces any applicationState given in the JSON.
    event->applicationState = "inactive";
    out.notification = std::move(*event);
  }
  return out;
}

}  // namespace platform::device
