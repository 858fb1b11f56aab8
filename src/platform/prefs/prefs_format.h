// The preferences file format: a self-checking binary encoding of the key/value store, so any
// bytes in keys and string values (":", ";", "%", newlines, NUL, UTF-8, empty) round-trip.
//
//   magic    8 bytes   "TFPREFS" followed by the format version byte 0x01
//   count    u32 LE    number of entries
//   entries, keys strictly increasing (bytewise), each:
//     type   1 byte    'i' int32, 'f' float32, 's' string
//     key    u32 LE length, then the key's bytes
//     value  'i': 4 bytes LE two's complement; 'f': 4 bytes LE IEEE-754 bits;
//            's': u32 LE length, then the bytes
//   crc      u32 LE    CRC-32 (IEEE 802.3) of every byte before it
//
// Anything else (short, long, wrong magic or checksum, unknown type, keys out of order
// or repeated) is damaged.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PrefsValue = std::variant<int32_t, float, std::string>;
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;

std::vector<uint8_t> SerializePrefs(const PrefsMap& map);
// nullopt when the bytes are not a whole, intact preferences file.
std::optional<PrefsMap> ParsePrefs(std::span<const uint8_t> bytes);

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace engine
