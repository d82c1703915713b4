/*
 * Turns the command line into an AppOptions, checks that a data folder can be used, and builds the
 * help text. parseAppOptions walks the arguments once, left to right, and stops at the first error
 * or at --help. The rules that tie one option to another run after the walk, so the order of the
 * options does not matter to them. Errors travel as text, and an empty string means success, both
 * in the result and from prepareDataRoot.
 */
#include "platform/app_options.hpp"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "platform/device/launch_arguments.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// from_chars skips no leading space, takes no plus sign and reports a number too big for int
// through ec. The end check refuses leftovers: "12x" reads 12 but stops at the x, so it gives
// nullopt, as an empty text does.
std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool isLaunchArgument(const std::string& arg) { return arg == "--url" || arg == "--notification"; }

}  // namespace

// Options read before an error stay set in the result, so a caller has to look at error before
// using them.
AppOptionsResult parseAppOptions(const std::vector<std::string>& args) {
  AppOptionsResult result;
  AppOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // No value of ours starts with "--", so that is the next option: "--screenshot --headless"
    // must not write a file named --headless.
    auto value = [&]() -> const std::string* {
      // A single dash gets through, so a negative number reaches the range check instead of being
      // reported as missing.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
        result.error = arg + " needs a value";
        return nullptr;
      }
      // Moves the loop's own index, so the value is not read again as an option.
      return &args[++i];
    };
    auto number = [&](std::optional<int>& into, int low, int high) {
      const std::string* v = value();
      if (!v) return;
      into = wholeNumber(*v);
      if (!into || *into < low || *into > high) {
        // Keeps a number that is out of range from staying in the options beside the error.
        into.reset();
        result.error = arg + " needs a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", not \"" + *v + "\"";
      }
    };
    if (arg == "--help") {
      // Leaves at once, skipping the rules below: "--headless --help" succeeds without --frames. A
      // bad option placed before --help still wins.
      o.help = true;
      return result;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--answer-dialogs") {
      o.answerDialogs = true;
    } else if (arg == "--frames") {
      number(o.frames, AppOptions::kMinFrames, AppOptions::kMaxFrames);
    } else if (arg == "--scale") {
      number(o.scale, AppOptions::kMinScale, AppOptions::kMaxScale);
    } else if (arg == "--screenshot") {
      if (const std::string* v = value()) o.screenshot = *v;
    } else if (arg == "--data-root") {
      if (const std::string* v = value()) o.dataRoot = *v;
    } else if (arg == "--battle") {
      if (const std::string* v = value()) o.battle = *v;
    } else if (arg == "--overlay") {
      if (const std::string* v = value()) o.overlay = *v;
    } else if (arg == "--overlay-params") {
      if (const std::string* v = value()) o.overlayParams = *v;
    } else if (isLaunchArgument(arg)) {
      if (const std::string* v = value()) {
        // Name and value go in as a pair, in command-line order, and repeats are kept; for the
        // options above, the last one given wins.
        o.rest.push_back(arg);
        o.rest.push_back(*v);
      }
    } else {
      result.error = "unknown option \"" + arg + "\"";
    }
    // value() and number() report only through result.error, so this one check serves all the
    // branches.
    if (!result.error.empty()) return result;
  }
  // A launch argument that does not read is the platform's to drop (it logs it), as a phone
  // drops a malformed link: the game starts all the same.
  if (o.headless && !o.frames) result.error = "--headless needs --frames N";
  if (o.answerDialogs && !o.headless) result.error = "--answer-dialogs needs --headless";
  // A later rule overwrites an earlier message: --headless with --overlay-params, lacking both
  // --frames and --overlay, reports only the missing --overlay.
  if (o.overlayParams && !o.overlay) result.error = "--overlay-params needs --overlay NAME";
  return result;
}

std::string prepareDataRoot(const fs::path& root) {
  if (root.empty()) return "--data-root needs a value";
  const std::string named = "--data-root \"" + root.string() + "\"";
  std::error_code ec;
  const fs::file_status status = fs::status(root, ec);
  if (fs::exists(status) && !fs::is_directory(status)) return named + " is not a folder";
  // A status that could not be read also counts as not existing, so the attempt to create the
  // folder decides the message.
  if (!fs::exists(status)) {
    fs::create_directories(root, ec);
    if (ec) return named + " cannot be created: " + ec.message();
  }
  // Only a write shows it: permission bits say nothing on a read-only mount, or to root.
  std::string probe = (root / ".write-check-XXXXXX").string();
  // mkstemp fills in the X's in place, so probe then names the real file for unlink. It only ever
  // creates a new file, so nothing already in the folder is overwritten.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return named + " cannot be written: " + std::generic_category().message(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

std::string appUsage(std::string_view program) {
  std::string text = "usage: ";
  text.append(program).append(" [options]\n");
  // Neighbouring literals join before any + runs, so each + has a std::string on one side; two
  // literals with a + between them would not compile.
  text +=
      "  --headless           draw without a window, on the stepped clock (needs --frames)\n"
      "  --frames N           run N frames, then quit (" +
      std::to_string(AppOptions::kMinFrames) + " to " + std::to_string(AppOptions::kMaxFrames) +
      ")\n"
      "  --screenshot FILE    write the last frame as a PNG when quitting\n"
      "  --scale N            device pixels per content unit, " +
      std::to_string(AppOptions::kMinScale) + " to " + std::to_string(AppOptions::kMaxScale) +
      " (2 in a window, 1 headless)\n"
      "  --data-root DIR      keep documents, caches and temporary files under DIR\n"
      "  --answer-dialogs     headless: answer a dialog left open for 2 s with its last button\n"
      "  --battle FIXTURE     developer builds: a test battle plays itself to its end\n"
      "  --overlay NAME       developer builds: open that overlay once logged in\n"
      "  --overlay-params JSON  the overlay's parameters, a JSON object\n"
      "  --url URL            the link the game was launched with\n"
      "  --notification JSON  the notification the game was launched with\n"
      "  --help               show this list\n";
  return text;
}

}  // namespace platform
