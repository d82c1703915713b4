/*
 * Wraps OpenSSL for hex digests, HMAC-MD5, AES-256 in ECB mode and random bytes. The two digests
 * share digestHex and the two AES directions share aes256Ecb. Failure is reported in two ways: the
 * digest, HMAC and random functions throw, while the AES functions return nullopt.
 */
#include "platform/crypto.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

// Frees the context on the early returns of aes256Ecb as well as at its end.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

constexpr std::size_t kAesKeySize = 32;
constexpr std::size_t kAesBlock = 16;
// OpenSSL takes int lengths; bigger inputs go through in pieces.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string digestHex(const EVP_MD* md, std::string_view data, const char* what) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (md == nullptr || EVP_Digest(data.data(), data.size(), out, &size, md, nullptr) != 1) {
    throw std::runtime_error(std::string{what} + " digest failed");
  }
  return toHex(std::string_view{reinterpret_cast<const char*>(out), size});
}

std::optional<std::string> aes256Ecb(bool encrypt, std::string_view key, std::string_view input) {
  if (key.size() != kAesKeySize) return std::nullopt;
  CipherCtx ctx{EVP_CIPHER_CTX_new()};
  if (!ctx) return std::nullopt;
  // Padding is on by default and is PKCS#7.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, bytesOf(key), nullptr,
                        encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }

  // Room for the block that padding can add: 16 bytes of plaintext encrypt to 32. The string is
  // cut to the bytes really written at the end.
  std::string out(input.size() + kAesBlock, '\0');
  auto* cursor = reinterpret_cast<unsigned char*>(out.data());
  std::size_t total = 0;
  // Empty input skips the loop, and the final call alone then writes one block of padding when
  // encrypting.
  for (std::size_t offset = 0; offset < input.size(); offset += kMaxChunk) {
    const std::string_view piece = input.substr(offset, kMaxChunk);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), cursor + total, &written, bytesOf(piece),
                         static_cast<int>(piece.size())) != 1) {
      return std::nullopt;
    }
    total += static_cast<std::size_t>(written);
  }
  int written = 0;
  // Encrypting, this writes the padded last block; decrypting, it checks and strips the padding. A
  // wrong key or damaged data usually shows up here, as nullopt.
  if (EVP_CipherFinal_ex(ctx.get(), cursor + total, &written) != 1) return std::nullopt;
  total += static_cast<std::size_t>(written);
  out.resize(total);
  return out;
}

}  // namespace

std::string toHex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // Plain char may be signed, and a negative value would index before the digits. As unsigned,
    // 0xe9 gives 'e' then '9'.
    const auto b = static_cast<unsigned char>(c);
    hex += digits[b >> 4];
    hex += digits[b & 0x0f];
  }
  return hex;
}

std::string sha1Hex(std::string_view data) { return digestHex(EVP_sha1(), data, "SHA-1"); }

std::string md5Hex(std::string_view data) { return digestHex(EVP_md5(), data, "MD5"); }

std::string hmacMd5Hex(std::string_view key, std::string_view message) {
  // OpenSSL takes the key length as int; cutting a key short would give a wrong tag.
  if (key.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::runtime_error("HMAC-MD5 key too long");
  }
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()), bytesOf(message), message.size(),
           out, &size) == nullptr) {
    throw std::runtime_error("HMAC-MD5 failed");
  }
  return toHex(std::string_view{reinterpret_cast<const char*>(out), size});
}

std::optional<std::string> aes256EcbEncrypt(std::string_view key32, std::string_view plain) {
  return aes256Ecb(true, key32, plain);
}

std::optional<std::string> aes256EcbDecrypt(std::string_view key32, std::string_view cipher) {
  // Padding makes even an empty plaintext one block long, so valid ciphertext is a non-zero
  // multiple of 16 bytes.
  if (cipher.empty() || cipher.size() % kAesBlock != 0) return std::nullopt;
  return aes256Ecb(false, key32, cipher);
}

std::string secureRandomBytes(std::size_t n) {
  std::string bytes(n, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (std::size_t offset = 0; offset < n; offset += kMaxChunk) {
    const std::size_t piece = std::min(kMaxChunk, n - offset);
    // Throws instead of returning, so a caller never gets a string still holding its zero fill.
    if (RAND_bytes(out + offset, static_cast<int>(piece)) != 1) {
      throw std::runtime_error("secure random source failed");
    }
  }
  return bytes;
}

}  // namespace platform
