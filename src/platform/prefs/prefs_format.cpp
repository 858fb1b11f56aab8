/*
 * Turns the preference map into bytes and back. Writing appends magic, count and entries to one
 * vector and closes with a checksum over them. Parsing checks size, magic and checksum first, then
 * walks the entries with a bounds-checked Reader and gives up at the first thing that does not
 * fit, so a caller gets a whole map or nothing.
 */
#include "platform/prefs/prefs_format.h"

#include <array>
#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> kMagic = {'T', 'F', 'P', 'R', 'E', 'F', 'S', 0x01};

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // The low bit leaves first and, when set, folds in the polynomial: entry 128 shifts down to 1
    // in seven rounds, and the eighth makes it 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Low byte first whatever the host's byte order: 258 goes out as 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>& out, std::string_view s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Reads from a byte span and never past its end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : bytes_(b) {}
  bool U8(uint8_t& v) {
    if (left() < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool U32(uint32_t& v) {
    if (left() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool Str(std::string& s) {
    uint32_t n;
    // The length is checked against the bytes left before assigning, so an oversized one fails
    // without allocating for it.
    if (!U32(n) || left() < n) return false;
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  size_t left() const { return bytes_.size() - pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> SerializePrefs(const PrefsMap& map) {
  std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
  PutU32(out, static_cast<uint32_t>(map.size()));
  for (const auto& [key, value] : map) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      out.push_back('i');
      PutBytes(out, key);
      PutU32(out, static_cast<uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
      out.push_back('f');
      PutBytes(out, key);
      PutU32(out, std::bit_cast<uint32_t>(*f));
    } else {
      out.push_back('s');
      PutBytes(out, key);
      PutBytes(out, std::get<std::string>(value));
    }
  }
  // The checksum is computed before PutU32 appends it, so it does not cover itself.
  PutU32(out, Crc32(out));
  return out;
}

std::optional<PrefsMap> ParsePrefs(std::span<const uint8_t> bytes) {
  // Magic (8), count (4) and checksum (4) make 16 bytes the least possible, an empty map. This
  // also keeps the memcmp and the slices below in range.
  if (bytes.size() < kMagic.size() + 8) return std::nullopt;
  if (std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) return std::nullopt;
  const auto body = bytes.first(bytes.size() - 4);
  uint32_t storedCrc = 0;
  Reader tail(bytes.last(4));
  if (!tail.U32(storedCrc)) return std::nullopt;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION  // lets the fuzzer reach the structure
  if (Crc32(body) != storedCrc) return std::nullopt;
#endif

  Reader r(body.subspan(kMagic.size()));
  uint32_t count;
  if (!r.U32(count)) return std::nullopt;
  PrefsMap map;
  // The count is not used to reserve memory; one that is too high fails when the reads run out.
  for (uint32_t n = 0; n < count; ++n) {
    uint8_t type;
    std::string key;
    if (!r.U8(type) || !r.Str(key)) return std::nullopt;
    PrefsValue value;
    uint32_t raw;
    std::string text;
    switch (type) {
      case 'i':
        if (!r.U32(raw)) return std::nullopt;
        value = static_cast<int32_t>(raw);
        break;
      case 'f':
        if (!r.U32(raw)) return std::nullopt;
        value = std::bit_cast<float>(raw);
        break;
      case 's':
        if (!r.Str(text)) return std::nullopt;
        value = std::move(text);
        break;
      default:
        return std::nullopt;
    }
    // Strictly increasing keys: one encoding per store, and no key twice.
    if (!map.empty() && !(map.rbegin()->first < key)) return std::nullopt;
    // The order check has shown that the key belongs at the end, so the hint spares a search.
    map.emplace_hint(map.end(), std::move(key), std::move(value));
  }
  // Bytes left over mean the count was lower than the entries present.
  if (r.left() != 0) return std::nullopt;
  return map;
}

}  // namespace engine
