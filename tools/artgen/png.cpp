/*
 * Turns RGBA pixels into a PNG held in memory, and puts byte blocks on disk. EncodePng sends the
 * rows through FilterRow into one raw buffer, compresses that with zlib and lets Chunk wrap the
 * pieces with their lengths and checksums. WriteFileIfChanged knows nothing of the format: it
 * compares, writes a temporary file and renames it, and reports failures through its error text.
 */
#include "tools/artgen/png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace artgen {
namespace {

// Appends v with its highest byte first, the order PNG uses: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is taken after the
  // length is written.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<uint32_t>(crc));
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by picking the one
// nearest to a + b - c; ties go to a, then b. With a = 10, b = 20, c = 15 the estimate is 15, the
// distances are 5, 5 and 0, and c wins.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Filters one row with each of the five filters and keeps the one with the smallest sum of
// magnitudes (the usual heuristic); ties go to the lower filter number. `cand` holds the five
// candidate rows between calls, so a picture's rows reuse the same buffers.
void FilterRow(const uint8_t* row, const uint8_t* prev, size_t n, std::array<std::vector<uint8_t>, 5>& cand,
               std::vector<uint8_t>& out) {
  std::vector<uint8_t> zeros;
  // The first row has nothing above it, and the filters then count the upper neighbours as zero.
  if (!prev) {
    zeros.assign(n, 0);
    prev = zeros.data();
  }
  for (auto& c : cand) c.resize(n);
  // Reads the byte as a signed difference: 254 stands for -2 and counts as 2.
  auto magnitude = [](uint8_t v) { return static_cast<uint64_t>(v < 128 ? v : 256 - v); };
  std::array<uint64_t, 5> sum{};
  for (size_t i = 0; i < n; ++i) {
    // A pixel is four bytes, so i - 4 is the same channel of the pixel to the left; the first
    // pixel has none and uses 0.
    const int x = row[i], a = i >= 4 ? row[i - 4] : 0, b = prev[i], c = i >= 4 ? prev[i - 4] : 0;
    // The casts keep each difference modulo 256, which a decoder undoes by adding the same
    // prediction: 3 - 5 is stored as 254.
    const uint8_t v0 = static_cast<uint8_t>(x), v1 = static_cast<uint8_t>(x - a), v2 = static_cast<uint8_t>(x - b),
                  v3 = static_cast<uint8_t>(x - (a + b) / 2), v4 = static_cast<uint8_t>(x - Paeth(a, b, c));
    cand[0][i] = v0, cand[1][i] = v1, cand[2][i] = v2, cand[3][i] = v3, cand[4][i] = v4;
    sum[0] += magnitude(v0), sum[1] += magnitude(v1), sum[2] += magnitude(v2), sum[3] += magnitude(v3),
        sum[4] += magnitude(v4);
  }
  size_t best = 0;
  for (size_t f = 1; f < 5; ++f)
    if (sum[f] < sum[best]) best = f;
  out.push_back(static_cast<uint8_t>(best));
  out.insert(out.end(), cand[best].begin(), cand[best].end());
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw;
  // Each row carries one extra byte in front, its filter number.
  raw.reserve((stride + 1) * height);
  std::array<std::vector<uint8_t>, 5> cand;
  for (int y = 0; y < height; ++y)
    FilterRow(rgba.data() + y * stride, y > 0 ? rgba.data() + (y - 1) * stride : nullptr, stride, cand, raw);

  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  // The buffer was sized for the worst case; compress2 has since put the real length in
  // packedSize.
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

bool WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  namespace fs = std::filesystem;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) {
    error = "cannot create folder for " + path + ": " + ec.message();
    return false;
  }
  // Write beside the target and rename, so a reader never sees half a picture.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings buffered write errors to light before the rename, and the end of the block
    // closes the stream.
    if (!out.flush()) {
      error = "cannot write " + tmp;
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    error = "cannot rename " + tmp + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace artgen
