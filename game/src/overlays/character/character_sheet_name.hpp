#pragma once
// The character sheet's overlay name, for the screens that open it without needing the sheet.
namespace vostrel::overlays {

inline constexpr const char* kCharacterSheetName = "characterInfo";

}  // namespace vostrel::overlays
