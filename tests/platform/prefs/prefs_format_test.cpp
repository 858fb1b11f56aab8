/*
 * Checks the binary preference format in memory, with no file or engine involved. Maps are
 * serialized and parsed back for equality, and one valid 26-byte image is edited in many ways that
 * ParsePrefs must reject. Resealed recomputes the checksum after each edit, so a rejection has to
 * come from the structure checks rather than from the digest.
 */
#include "platform/prefs/prefs_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::ParsePrefs;
using engine::PrefsMap;
using engine::SerializePrefs;

// Rewrites the trailing checksum so only the structural fault remains.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes) {
  if (bytes.size() >= 4) bytes.erase(bytes.end() - 4, bytes.end());
  const uint32_t crc = engine::Crc32(bytes);
  // Least significant byte first: 0xCBF43926 would be appended as 26 39 F4 CB.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  return bytes;
}

TEST(PrefsFormat, CheckValueOfTheDigest) {
  const std::string s = "123456789";
  EXPECT_EQ(engine::Crc32({reinterpret_cast<const uint8_t*>(s.data()), s.size()}), 0xCBF43926u);
}

TEST(PrefsFormat, EmptyAndFullStoresRoundTrip) {
  for (const PrefsMap& m : {PrefsMap{}, PrefsMap{{"", std::string()}, {"a", int32_t{-7}}, {"b", 1.25f}}}) {
    auto parsed = ParsePrefs(SerializePrefs(m));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, m);
  }
}

TEST(PrefsFormat, StructuralFaultsAreDamageEvenWithAGoodChecksum) {
  // One int entry "k" = 1: magic(8) count(4) type(1) klen(4) key(1) value(4) crc(4).
  const std::vector<uint8_t> good = SerializePrefs(PrefsMap{{"k", int32_t{1}}});
  ASSERT_EQ(good.size(), 26u);
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> edit;
  };
  const Case cases[] = {
      {"wrong version", [](auto& b) { b[7] = 2; }},
      {"unknown type", [](auto& b) { b[12] = 'x'; }},
      {"count too high", [](auto& b) { b[8] = 2; }},
      {"count huge", [](auto& b) { b[11] = 0xff; }},
      {"count too low", [](auto& b) { b[8] = 0; }},
      {"key length past end", [](auto& b) { b[13] = 200; }},
      {"key length near 4 GiB", [](auto& b) { b[16] = 0xff; }},
      {"value cut short", [](auto& b) { b.erase(b.end() - 6); }},
      {"repeated key",
       [](auto& b) {
         // The count becomes 2 and the 10-byte entry at offsets 12 to 21 is copied in before the
         // checksum, giving "k" twice.
         b[8] = 2;
         b.insert(b.end() - 4, b.begin() + 12, b.begin() + 22);
       }},
      {"keys out of order",
       [](auto& b) {
         b = SerializePrefs(PrefsMap{{"a", int32_t{1}}, {"b", int32_t{2}}});
         // Each entry takes 10 bytes, so this swaps bytes 12..21 with 22..31; the 4 checksum bytes
         // stay last.
         std::rotate(b.begin() + 12, b.begin() + 22, b.begin() + 32);  // "b" before "a"
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = good;
    c.edit(bytes);
    EXPECT_FALSE(ParsePrefs(Resealed(bytes)));
  }
}

}  // namespace
