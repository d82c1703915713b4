#pragma once
// A store receipt as the game server reads it. Google and Amazon give it ready to send; the
// Apple store gives hexadecimal text framed by one character at each end, blanks between the
// groups, which goes as the Base64 of its bytes.
#include <string>
#include <string_view>

namespace vostrel::dorvex {

// Frame dropped, blanks removed, read two digits at a time (a last single digit alone); a pair
// that is not hexadecimal is skipped.
std::string receiptBytes(std::string_view hexReceipt);
// RFC 4648, with padding.
std::string base64(std::string_view bytes);
// What the server receives of a receipt: the text itself when `asGiven`, else the Base64 of
// its bytes.
std::string prepareReceipt(std::string_view receipt, bool asGiven);

}  // namespace vostrel::dorvex
