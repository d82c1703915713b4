#pragma once
// Digests, HMAC, AES and secure random bytes over OpenSSL. Texts in, texts out: a std::string
// here is a byte string, and the *Hex functions give lower-case hexadecimal.
//
// Where the game asks for a Mersenne twister, std::mt19937 is the one: it is the same generator
// and gives the same sequence for the same seed, so no wrapper exists.
//
// The functions without optional results throw std::runtime_error only when OpenSSL itself
// fails (a missing provider, an exhausted random source); they never return weak output.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string toHex(std::string_view bytes);

std::string sha1Hex(std::string_view data);
std::string md5Hex(std::string_view data);
std::string hmacMd5Hex(std::string_view key, std::string_view message);

// AES-256 in ECB mode with PKCS#7 padding, always: every cipher text is a whole number of
// 16-byte blocks, one to sixteen bytes longer than the plain text. The key must be exactly 32
// bytes, else nullopt. Decrypt gives nullopt for a length that is not a positive multiple of
// 16 or for padding that does not check out (a wrong key usually ends there too).
std::optional<std::string> aes256EcbEncrypt(std::string_view key32, std::string_view plain);
std::optional<std::string> aes256EcbDecrypt(std::string_view key32, std::string_view cipher);

// n bytes from the operating system's secure random source.
std::string secureRandomBytes(std::size_t n);

}  // namespace platform
