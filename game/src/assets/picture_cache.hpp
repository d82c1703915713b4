#pragma once
// Decoded pictures by file, for the asset loader. Effect atlases run to several megabytes
// decoded, so what nothing shows any more is kept only within a budget:
//
// - A picture something still holds (an image, a cut sheet) is found again through a weak
//   reference, so one file is never decoded twice at once.
// - Of the rest, the most recently used are kept, up to the budget's bytes of pixels; the least
//   recently used go first.
// - letGo() drops every kept reference at a screen change; what is still shown stays shared.
//
// A file that changed on disk since it was decoded (a newer download under the same name) is
// decoded anew.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/display/texture.hpp"

namespace vostrel::assets {

class PictureCache {
 public:
  // Room for an effect atlas or two (a full one is 7 MB decoded): once cut, an atlas is kept
  // only for telling whether its sheet is still current, and the road's budget is 150 MB.
  static constexpr std::size_t kBudgetBytes = std::size_t{12} * 1000 * 1000;

  explicit PictureCache(std::size_t budgetBytes = kBudgetBytes) : budget_(budgetBytes) {}

  // The picture of `file`, decoded on first use. Nothing for a file that is missing or cannot
  // be decoded, with one WARN "image not found" per path; such a file is tried again next time.
  std::shared_ptr<const platform::Texture> load(const std::filesystem::path& file);

  // Drops every kept reference: the pictures nothing shows are freed.
  void letGo();

  // The pixels of the kept pictures, four bytes each.
  std::size_t keptBytes() const { return bytes_; }
  std::size_t keptCount() const { return kept_.size(); }
  std::size_t budget() const { return budget_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Known {
    std::weak_ptr<const platform::Texture> picture;
    Stamp stamp;
    std::list<std::string>::iterator kept;  // valid while `held` is set
    std::shared_ptr<const platform::Texture> held;
  };

  static Stamp stampOf(const std::filesystem::path& file);
  static std::size_t bytesOf(const platform::Texture& picture);
  void keep(const std::string& key, Known& known, std::shared_ptr<const platform::Texture> picture);
  void release(Known& known);
  void trim();
  void forgetVanished();
  void sweep();

  // Entries whose picture has gone are swept when the table has doubled since the last sweep.
  static constexpr std::size_t kFirstSweep = 64;

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::unordered_map<std::string, Known> known_;
  std::list<std::string> kept_;  // the most recently used first
  std::size_t forgetAt_ = kFirstSweep;
  std::unordered_set<std::string> reported_;
};

}  // namespace vostrel::assets
