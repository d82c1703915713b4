/*
 * Turns a store's receipt into the text that is sent on, either unchanged or decoded from framed
 * hexadecimal and encoded again as Base64.
 */
#include "services/store_receipt.hpp"

#include <optional>

namespace vostrel::dorvex {
namespace {

constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kHexBase = 16;

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::string receiptBytes(std::string_view hexReceipt) {
  // Without this test, size() - 2 would wrap around for a text shorter than its two frame
  // characters.
  if (hexReceipt.size() < 2) return {};
  std::string digits;
  for (const char c : hexReceipt.substr(1, hexReceipt.size() - 2)) {
    if (c != ' ') digits += c;
  }
  std::string bytes;
  // For "<4d 5a 7>" the digits are "4d5a7", which give the bytes 0x4d, 0x5a and 0x07.
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const std::optional<int> high = hexDigit(digits[i]);
    if (i + 1 == digits.size()) {
      if (high) bytes += static_cast<char>(*high);
      break;
    }
    const std::optional<int> low = hexDigit(digits[i + 1]);
    if (high && low) bytes += static_cast<char>(*high * kHexBase + *low);
  }
  return bytes;
}

std::string base64(std::string_view bytes) {
  std::string text;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Three bytes make 24 bits, read back as four groups of six. The unsigned casts keep bytes
    // from 0x80 up from extending their sign over the other bits.
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    text += kBase64Digits[n >> 18 & 63];
    text += kBase64Digits[n >> 12 & 63];
    text += kBase64Digits[n >> 6 & 63];
    text += kBase64Digits[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left, with zero bits filling the gap. The single byte 0x4d gives the
    // groups 19 and 16, so the text is "TQ==".
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    text += kBase64Digits[n >> 18 & 63];
    text += kBase64Digits[n >> 12 & 63];
    text += rest == 2 ? kBase64Digits[n >> 6 & 63] : '=';
    text += '=';
  }
  return text;
}

std::string prepareReceipt(std::string_view receipt, bool asGiven) {
  if (asGiven) return std::string(receipt);
  return base64(receiptBytes(receipt));
}

}  // namespace vostrel::dorvex
