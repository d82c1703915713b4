#pragma once
// The file form of a sheet descriptor: the JSON the platform's sheet reader takes
// (platform/display/image_sheet.hpp), written by the effect-sheet generator.
#include "platform/display/image_sheet.hpp"
#include "platform/json.hpp"

namespace vostrel::fx_sheets {

platform::Json descriptorJson(const platform::SheetDescriptor& descriptor);

}  // namespace vostrel::fx_sheets
