/*
 * Finds a sheet's descriptor by name, reading and decoding its JSON file on first use and
 * answering from a map afterwards. Callers share one immutable SheetInfo per name.
 */
#include "fx/sheets/sheet_store.hpp"

#include <algorithm>
#include <cctype>
#include <variant>

#include "platform/files.hpp"

#ifndef VOSTREL_FX_ROOT
#define VOSTREL_FX_ROOT VOSTREL_DATA_DIR
#endif

namespace vostrel::fx_sheets {
namespace {

bool isSheetName(std::string_view name) {
  // The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
  // be.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

}  // namespace

std::filesystem::path generatedFxRoot() { return VOSTREL_FX_ROOT; }

SheetStore::SheetStore(std::filesystem::path root) : root_(std::move(root)) {}

std::shared_ptr<const SheetInfo> SheetStore::load(std::string_view name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  // Checked before the name becomes part of a path, as the test leaves no room for a dot or a
  // slash.
  if (!isSheetName(name)) throw MissingSheet("no effect sheet named \"" + std::string(name) + "\"");

  const std::string file = "assets/fx/" + std::string(name) + ".json";
  const auto text = platform::readFile(root_ / file);
  if (!text) throw MissingSheet("no effect sheet " + file + " in " + root_.string());
  auto decoded = platform::decodeSheetDescriptor(*text);
  if (auto* error = std::get_if<platform::SheetError>(&decoded)) {
    throw MissingSheet(file + ": " + error->message);
  }
  auto info =
      std::make_shared<const SheetInfo>(std::get<platform::SheetDescriptor>(std::move(decoded)));
  // Reached only after a successful decode, so a name that failed is read again on the next call.
  loaded_.emplace(std::string(name), info);
  return info;
}

}  // namespace vostrel::fx_sheets
