/*
 * Checks digests, HMAC-MD5, hex output, AES-256-ECB and random bytes, partly against published
 * vectors and partly by properties such as round trips and refusals. Binary vectors are written as
 * hex, turned into raw strings by a helper, and results go back through toHex so that failures
 * print readably. The AES calls return an optional, so a test asserts that it holds a value before
 * reading it, and a refusal shows as an empty one. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto.hpp"

namespace {

using platform::aes256EcbDecrypt;
using platform::aes256EcbEncrypt;

// Takes two digits per byte, so "0aff" gives the bytes 0x0a and 0xff. The i + 1 bound keeps the
// pair inside the text: an odd last digit is dropped, and empty input gives an empty string.
std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    // stoi needs a std::string, hence the copy of the view. Values from 0x80 up keep their bit
    // pattern in the cast to char.
    bytes += static_cast<char>(std::stoi(std::string{hex.substr(i, 2)}, nullptr, 16));
  }
  return bytes;
}

// The parentheses select the count-and-character constructor; braces would prefer the initializer
// list and take n as a character.
std::string repeat(char c, std::size_t n) { return std::string(n, c); }

struct DigestCase {
  std::string input;
  std::string hex;
};

// --- Digests ------------------------------------------------------------------------------

TEST(Md5, MatchesTheReferenceSuite) {
  // The lengths run from 0 to 80 bytes. At 62, the padding mark and the 8-byte length no longer
  // fit in the 64-byte block, so padding spills into a second one; at 80 the data itself does.
  const std::vector<DigestCase> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::md5Hex(c.input), c.hex) << c.input;
}

TEST(Sha1, MatchesTheStandardVectors) {
  // The 56-byte input is one byte too long to share its block with the padding (56 + 1 + 8 = 65).
  // The million bytes fill exactly 15625 blocks, so padding gets a block to itself.
  const std::vector<DigestCase> cases = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {repeat('a', 1000000), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  // Reports the size instead of the text, since one input is a million characters long.
  for (const auto& c : cases) EXPECT_EQ(platform::sha1Hex(c.input), c.hex) << c.input.size();
}

TEST(Digests, AreBinarySafe) {
  // An embedded NUL must not end the input early.
  const std::string withNul{"a\0b", 3};
  // Code that read withNul as a C string would hash just "a" and give equal digests here. The
  // explicit length 3 is what puts the bytes after the NUL into the string.
  EXPECT_NE(platform::md5Hex(withNul), platform::md5Hex("a"));
  EXPECT_NE(platform::sha1Hex(withNul), platform::sha1Hex("a"));
}

TEST(HmacMd5, MatchesAllRfc2202Cases) {
  struct Case {
    std::string key;
    std::string data;
    std::string hex;
  };
  // Keys shorter than MD5's 64-byte block are padded with zeros, while the 80-byte ones are hashed
  // first, so both ways of preparing a key are covered.
  const std::vector<Case> cases = {
      {repeat('\x0b', 16), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
      {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
      {repeat('\xaa', 16), repeat('\xdd', 50), "56be34521d144c88dbb8c733f0e8b3f6"},
      {fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), repeat('\xcd', 50),
       "697eaf0aca3a3aea3a75164746ffaa79"},
      {repeat('\x0c', 16), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
      {repeat('\xaa', 80), "Test Using Larger Than Block-Size Key - Hash Key First",
       "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
      {repeat('\xaa', 80),
       "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "6f630fad67cda0ee1fb1f562db3aa53e"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(platform::hmacMd5Hex(cases[i].key, cases[i].data), cases[i].hex)
        << "test case " << i + 1;
  }
}

TEST(ToHex, IsLowerCaseTwoDigitsPerByte) {
  // 0x00 and 0x0f show that leading zeros are kept, and 0xa0 and 0xff that bytes with the high bit
  // set are not sign-extended. The length 4 is needed because the literal begins with a NUL.
  EXPECT_EQ(platform::toHex(std::string{"\x00\x0f\xa0\xff", 4}), "000fa0ff");
  EXPECT_EQ(platform::toHex(""), "");
}

// --- AES-256-ECB --------------------------------------------------------------------------

TEST(Aes256Ecb, EncryptsTheFips197Block) {
  const std::string key =
      fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  const std::string plain = fromHex("00112233445566778899aabbccddeeff");
  const auto cipher = aes256EcbEncrypt(key, plain);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 32u);  // a whole padding block follows a full block
  // The published vector covers the data block alone; the second block is the encrypted padding,
  // which the round trip below checks.
  EXPECT_EQ(platform::toHex(cipher->substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");
  // An empty optional compares unequal to a string, so this fails on a refusal as well as on wrong
  // text.
  EXPECT_EQ(aes256EcbDecrypt(key, *cipher), plain);
}

TEST(Aes256Ecb, EncryptsTheSp800_38aEcbVector) {
  const std::string key =
      fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string plain = fromHex(
      "6bc1bee22e409f96e93d7e117393172a"
      "ae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52ef"
      "f69f2445df4f9b17ad2b417be66c3710");
  const auto cipher = aes256EcbEncrypt(key, plain);
  ASSERT_TRUE(cipher);
  // Four data blocks plus a whole block of padding: 64 + 16.
  ASSERT_EQ(cipher->size(), 80u);
  EXPECT_EQ(platform::toHex(cipher->substr(0, 64)),
            "f3eed1bdb5d2a03c064b5a7e3db181f8"
            "591ccb10d410ed26dc5ba74a31362870"
            "b6ed21b99ca6f4f9f153e7b1beafed1d"
            "23304b7a39f9f3ff067d8d8f9e24ecc7");
  EXPECT_EQ(aes256EcbDecrypt(key, *cipher), plain);
}

TEST(Aes256Ecb, PadsEveryLengthToTheNextWholeBlockAndRoundTrips) {
  const std::string key = repeat('k', 32);
  for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
    std::string plain;
    // The cast keeps the low eight bits, so i = 7 gives 259 - 256 = 3. As 37 is odd, no byte value
    // repeats within the 100 used, and misplaced blocks would show.
    for (std::size_t i = 0; i < length; ++i) plain += static_cast<char>(i * 37);  // NULs too
    const auto cipher = aes256EcbEncrypt(key, plain);
    ASSERT_TRUE(cipher) << length;
    // Padding adds 1 to 16 bytes: length 15 gives 16, 16 gives 32 and 100 gives 112.
    EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
    EXPECT_EQ(aes256EcbDecrypt(key, *cipher), plain) << length;
  }
}

TEST(Aes256Ecb, RefusesKeysThatAreNotExactly32Bytes) {
  // 16 and 24 bytes are valid for other AES variants, so they must not silently select one of
  // those; 31 and 33 sit on either side of the right length.
  for (const std::size_t length : {0u, 16u, 24u, 31u, 33u, 64u}) {
    const std::string key = repeat('k', length);
    EXPECT_FALSE(aes256EcbEncrypt(key, "plain")) << length;
    EXPECT_FALSE(aes256EcbDecrypt(key, repeat('c', 16))) << length;
  }
}

TEST(Aes256Ecb, DecryptRefusesLengthsThatAreNotWholeBlocks) {
  const std::string key = repeat('k', 32);
  const auto cipher = aes256EcbEncrypt(key, "some plain text");
  ASSERT_TRUE(cipher);
  for (const std::size_t length : {0u, 1u, 15u, 17u, 31u}) {
    // The 15-byte text encrypts to one block, so it is doubled to 32 bytes to have enough to cut
    // 17 or 31 from. Length 0 is refused too, because even empty plain text encrypts to a padding
    // block.
    std::string bad = (*cipher + *cipher).substr(0, length);
    EXPECT_FALSE(aes256EcbDecrypt(key, bad)) << length;
  }
}

TEST(Aes256Ecb, DecryptRefusesBadPadding) {
  const std::string key = repeat('k', 32);
  // In ECB the first block of a cipher text is that plain block alone, so encrypting a chosen
  // 16-byte block yields a cipher block whose "padding" is whatever its last bytes say.
  const auto lone = [&](const std::string& block) {
    // A 16-byte block encrypts to 32 bytes; dropping the second half removes the genuine padding,
    // so decryption takes the chosen block as the last one.
    return aes256EcbEncrypt(key, block).value().substr(0, 16);
  };
  const std::string body = repeat('A', 12);
  // Twelve body bytes plus four make one block. In the fourth entry the last byte asks for two
  // bytes of 2 but finds 3 before it; in the fifth it asks for three of 3 and finds 4 first.
  const std::vector<std::string> bad = {
      body + std::string{"\x00\x00\x00\x00", 4},  // pad length 0
      body + "\x01\x01\x01\x11",                  // pad length 17
      body + "\x01\x01\x01\xff",
      body + "AA\x03\x02",  // pad bytes disagree
      body + "A\x04\x03\x03",
  };
  for (const auto& block : bad) {
    EXPECT_FALSE(aes256EcbDecrypt(key, lone(block))) << platform::toHex(block);
  }
  // Control: the same construction with valid padding decrypts.
  EXPECT_EQ(aes256EcbDecrypt(key, lone(body + "A\x03\x03\x03")), body + "A");
}

TEST(Aes256Ecb, WrongKeyDoesNotGiveThePlainText) {
  const auto cipher = aes256EcbEncrypt(repeat('k', 32), "secret state");
  ASSERT_TRUE(cipher);
  const auto other = aes256EcbDecrypt(repeat('j', 32), *cipher);
  // Decrypting with the wrong key can by chance end in valid padding, roughly once in 256, so a
  // result is allowed as long as it differs from the text.
  if (other) {
    EXPECT_NE(*other, "secret state");
  }
}

// --- Random bytes -------------------------------------------------------------------------

TEST(SecureRandomBytes, GivesTheAskedLengthAndFreshBytes) {
  EXPECT_EQ(platform::secureRandomBytes(0), "");
  const std::string a = platform::secureRandomBytes(32);
  const std::string b = platform::secureRandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);  // equal only with probability 2^-256
  EXPECT_EQ(platform::secureRandomBytes(1000).size(), 1000u);
}

}  // namespace
