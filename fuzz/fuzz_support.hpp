#pragma once
// What the fuzz targets share: reading the input, unfolding repeated pieces, a scratch folder
// per process, and a failed check that libFuzzer reports as a crash with its input.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vostrel::fuzz {

// A property the target states about the code: false aborts, which libFuzzer records as a
// crash and saves the input.
inline void check(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// The input read from the front: option bytes first, then the rest as text.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return bytes_.empty(); }
  // The next byte (0 when none is left).
  std::uint8_t byte() {
    if (bytes_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  // Up to the next `separator` (or the end), which is skipped.
  std::string_view piece(char separator) {
    const std::size_t end = bytes_.find(separator);
    const std::string_view piece = bytes_.substr(0, end);
    bytes_.remove_prefix(end == std::string_view::npos ? bytes_.size() : end + 1);
    return piece;
  }
  std::string_view rest() {
    const std::string_view all = bytes_;
    bytes_ = {};
    return all;
  }

 private:
  std::string_view bytes_;
};

// The largest text unfold makes: room for 100,000 nested arrays, far past any nesting limit,
// and small enough that large inputs stay a small share of the runs.
inline constexpr std::size_t kUnfoldLimit = std::size_t{256} << 10;
inline constexpr std::size_t kUnfoldStep = 256;

// Deep nesting and long runs in a few bytes, so that the mutator reaches them: a text of
// "\0", a count byte n, then A "\0" M "\0" B becomes A repeated n*256 times, M, and B as many
// times ("[" "\0" "1" "\0" "]" nests 1 in n*256 arrays); the repeats stop at kUnfoldLimit
// bytes. Any other text is itself.
inline std::string unfold(std::string_view text) {
  if (text.size() < 2 || text.front() != '\0') return std::string(text);
  std::size_t count = static_cast<unsigned char>(text[1]) * kUnfoldStep;
  text.remove_prefix(2);
  const std::size_t firstEnd = text.find('\0');
  const std::string_view a = text.substr(0, firstEnd);
  std::string_view middle =
      firstEnd == std::string_view::npos ? std::string_view{} : text.substr(firstEnd + 1);
  const std::size_t secondEnd = middle.find('\0');
  const std::string_view b =
      secondEnd == std::string_view::npos ? std::string_view{} : middle.substr(secondEnd + 1);
  middle = middle.substr(0, secondEnd);
  if (const std::size_t each = a.size() + b.size(); each > 0)
    count = std::min(count, kUnfoldLimit / each);

  std::string out;
  out.reserve((a.size() + b.size()) * count + middle.size());
  for (std::size_t i = 0; i < count; ++i) out += a;
  out += middle;
  for (std::size_t i = 0; i < count; ++i) out += b;
  return out;
}

// A folder of the process's own, on tmpfs where there is one (saves sync to disk), emptied
// at every call of fresh() and removed when the process ends. A crash ends the process
// without that, so the folders of processes that are gone are removed at the start.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name) {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    const std::string prefix = "vostrel-fuzz-" + std::string(name) + "-";
    removeLeftovers(base, prefix);
    root_ = base / (prefix + std::to_string(::getpid()));
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& fresh() const {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    std::filesystem::create_directories(root_, ec);
    return root_;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  static void removeLeftovers(const std::filesystem::path& base, const std::string& prefix) {
    std::error_code ec;
    std::vector<std::filesystem::path> gone;  // listed first: removing while listing skips some
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
      const std::string folder = entry.path().filename().string();
      if (!folder.starts_with(prefix)) continue;
      const std::string pid = folder.substr(prefix.size());
      if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
        continue;
      // Signal 0 only asks whether the process is there.
      if (::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH)
        gone.push_back(entry.path());
    }
    for (const auto& folder : gone) std::filesystem::remove_all(folder, ec);
  }

  std::filesystem::path root_;
};

// Replaces a file in the scratch folder with `bytes`.
inline void writeWhole(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check(static_cast<bool>(out), "the scratch folder takes a file");
}

// Whether `path`, taken lexically, names something below `folder` (not the folder itself).
inline bool staysIn(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::filesystem::path normal = path.lexically_normal();
  std::filesystem::path base = folder.lexically_normal();
  if (base.filename().empty()) base = base.parent_path();
  if (normal.filename().empty() || normal.filename() == "." || normal.filename() == "..")
    return false;
  const auto mismatch = std::mismatch(base.begin(), base.end(), normal.begin(), normal.end());
  return mismatch.first == base.end() && mismatch.second != normal.end();
}

}  // namespace vostrel::fuzz
