// fxgen: writes the effect sheets, descriptor and placeholder atlases, into a folder:
//   <out>/assets/fx/<name>.json   the descriptor
//   <out>/assets/fx/<name>.png    the atlas at its content size
//   <out>/assets/fx_ld/<name>.png the low-definition atlas, at half the size
// and the battle board's placeholder pictures (board_art.hpp).
// Every descriptor is checked before it is written; the build fails on a broken one, on a
// picture held outside its sheet's hold range, or when the sheets made and the game's
// catalogue differ.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fx/sheets/descriptor_json.hpp"
#include "fx/sheets/sheet_catalogue.hpp"
#include "fx/sheets/sheet_info.hpp"
#include "board_art.hpp"
#include "layout.hpp"
#include "paint.hpp"
#include "plans.hpp"

namespace {

constexpr double kLowDefinitionScale = 0.5;

// Keeps a plan beside the descriptor built from it, because painting an atlas needs both.
struct Sheet {
  fxgen::SheetPlan plan;
  platform::SheetDescriptor descriptor;
};

bool writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Compares both ways, so a sheet missing from either side is named. A plan whose layout failed is
// not in `sheets`, so if it is catalogued it is reported here as well.
std::vector<std::string> catalogueMismatch(const std::vector<Sheet>& sheets) {
  std::vector<std::string> problems;
  for (std::string_view name : vostrel::fx_sheets::catalogueSheets()) {
    const bool made = std::any_of(sheets.begin(), sheets.end(),
                                  [&](const Sheet& s) { return s.plan.name == name; });
    if (!made) problems.push_back(std::string(name) + ": catalogued but not made");
  }
  for (const Sheet& s : sheets) {
    if (!vostrel::fx_sheets::isCatalogued(s.plan.name)) {
      problems.push_back(s.plan.name + ": made but not catalogued");
    }
  }
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  // Steps by one argument and looks at the next, so --out may stand anywhere before its value, and
  // the last one given wins.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--out") out = argv[i + 1];
  }
  if (out.empty()) {
    std::cerr << "usage: fxgen --out FOLDER\n";
    return 2;
  }

  std::vector<Sheet> sheets;
  std::vector<std::string> problems;
  for (fxgen::SheetPlan& plan : fxgen::allPlans()) {
    try {
      platform::SheetDescriptor d = fxgen::buildDescriptor(plan);
      std::vector<std::string> found = vostrel::fx_sheets::descriptorProblems(d);
      // Only plans that set a hold range are checked against it; the others skip this test.
      if (plan.holdRange) {
        for (std::string& p : vostrel::fx_sheets::holdProblems(d.sheet, plan.holdRange->shortest,
                                                                plan.holdRange->longest)) {
          found.push_back(std::move(p));
        }
      }
      for (const std::string& p : found) problems.push_back(plan.name + ": " + p);
      // A sheet with problems is still kept, so the catalogue check does not also call it missing.
      // The plan is moved away here, so its name has to be used before this line.
      sheets.push_back({std::move(plan), std::move(d)});
    } catch (const fxgen::LayoutError& e) {
      // One failed layout does not end the loop, so a single run reports the problems of all the
      // plans.
      problems.push_back(e.what());
    }
  }
  for (std::string& p : catalogueMismatch(sheets)) problems.push_back(std::move(p));
  // Nothing has been written up to here, so a broken plan leaves the output folder as it was.
  if (!problems.empty()) {
    for (const std::string& p : problems) std::cerr << "fxgen: " << p << "\n";
    return 1;
  }

  const auto hd = out / "assets" / "fx";
  const auto ld = out / "assets" / "fx_ld";
  // Both folders are made before the threads start, so the workers can open files in them at once.
  std::filesystem::create_directories(hd);
  std::filesystem::create_directories(ld);

  // Painting and PNG encoding dominate; the sheets are independent.
  std::atomic<std::size_t> next{0};
  std::mutex errorsLock;
  auto work = [&] {
    // The atomic counter hands each index to exactly one worker, and `sheets` is only read from
    // here on, so painting needs no lock. A worker ends when the counter passes the last sheet.
    for (std::size_t i = next++; i < sheets.size(); i = next++) {
      const Sheet& s = sheets[i];
      std::vector<std::string> errors;
      if (!writeText(
              hd / (s.plan.name + ".json"),
              platform::encodeJson(vostrel::fx_sheets::descriptorJson(s.descriptor), true))) {
        errors.push_back(s.plan.name + ".json: cannot write");
      }
      // Both atlases are painted from the same descriptor; only the scale and the folder differ.
      for (auto [folder, scale] : {std::pair{hd, 1.0}, std::pair{ld, kLowDefinitionScale}}) {
        std::string error =
            fxgen::paintAtlas(s.plan, s.descriptor, scale, folder / (s.plan.name + ".png"));
        if (!error.empty()) errors.push_back(std::move(error));
      }
      // Errors are gathered per sheet first, so the lock covers just this merge into the shared
      // list and not the slow painting.
      std::lock_guard lock(errorsLock);
      problems.insert(problems.end(), errors.begin(), errors.end());
    }
  };
  // hardware_concurrency may return 0 when the count is unknown; the clamp then still starts one
  // thread, and never more than 16.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  // After the joins no worker can touch `problems`, which is why the next line adds to it without
  // the lock.
  for (std::thread& t : pool) t.join();
  for (std::string& p : fxgen::writeBoardArt(out)) problems.push_back(std::move(p));

  // The list was empty when the threads started, so whatever it holds now comes from writing or
  // painting.
  if (!problems.empty()) {
    for (const std::string& p : problems) std::cerr << "fxgen: " << p << "\n";
    return 1;
  }
  return 0;
}
