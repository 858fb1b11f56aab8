#include "damage/blend_rows.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TF_BLEND_ROWS_AVX2 1
#endif

namespace game {

namespace {

// x / 255 rounded down, exact for every x < 65535.
inline uint32_t RowDivide255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

void HolePixels(engine::Color32* __restrict p, const engine::Color32* __restrict d, uint32_t n) {
  for (uint32_t k = 0; k < n; ++k) p[k].a = static_cast<uint8_t>(RowDivide255(p[k].a * uint32_t{d[k].r} + 127));
}

void BloodPixels(engine::Color32* __restrict p, const engine::Color32* __restrict d, uint32_t n) {
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t a = d[k].a, keep = 255 - a;
    p[k].r = static_cast<uint8_t>(RowDivide255(p[k].r * keep + d[k].r * a + 127));
    p[k].g = static_cast<uint8_t>(RowDivide255(p[k].g * keep + d[k].g * a + 127));
    p[k].b = static_cast<uint8_t>(RowDivide255(p[k].b * keep + d[k].b * a + 127));
  }
}

template <void (*Pixels)(engine::Color32* __restrict, const engine::Color32* __restrict, uint32_t)>
void LayPlain(engine::Color32* dst, const engine::Color32* decal, std::span<const BlendRun> runs) {
  for (const BlendRun& r : runs) Pixels(dst + r.dst, decal + r.first, r.count);
}

#if defined(__SSE2__)
// Four pixels a step. A run's last step is computed first, from the pixels as they were, and stored
// last: it may overlap the step before it, and then writes what that step wrote.
//
// The steps round as (x + (x >> 8)) >> 8 of x = sum + 128, which equals RowDivide255(sum + 127) for
// every sum up to 255 · 255: the two differ only where sum + 128 is a multiple of 256, and there
// both give (sum + 128) / 256.

inline __m128i HoleStep4(__m128i p, __m128i d) {
  const __m128i alpha = _mm_srli_epi32(p, 24), red = _mm_and_si128(d, _mm_set1_epi32(0xFF));
  // Both factors sit in the low half of each 32-bit lane and their product fits 16 bits.
  const __m128i x = _mm_add_epi32(_mm_mullo_epi16(alpha, red), _mm_set1_epi32(128));
  const __m128i q = _mm_srli_epi32(_mm_add_epi32(x, _mm_srli_epi32(x, 8)), 8);
  return _mm_or_si128(_mm_and_si128(p, _mm_set1_epi32(0x00FFFFFF)), _mm_slli_epi32(q, 24));
}

// Two pixels as eight 16-bit channels. The alpha lanes weigh the pixel by 255 and the decal by 0,
// which gives the pixel's alpha back exactly.
inline __m128i BloodHalf4(__m128i p, __m128i d) {
  const __m128i a = _mm_and_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(d, 0xFF), 0xFF),
                                  _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  // At most 255 · 255 + 128: no 16-bit lane overflows.
  const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(p, keep), _mm_mullo_epi16(d, a)), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i BloodStep4(__m128i p, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(BloodHalf4(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(d, zero)),
                          BloodHalf4(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(d, zero)));
}

inline __m128i Load4(const engine::Color32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(engine::Color32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// One run of at least four pixels.
template <__m128i (*Step)(__m128i, __m128i)>
inline void Run4(engine::Color32* __restrict p, const engine::Color32* __restrict d, uint32_t n) {
  const __m128i last = Step(Load4(p + n - 4), Load4(d + n - 4));
  for (uint32_t k = 0; k + 4 < n; k += 4) Store4(p + k, Step(Load4(p + k), Load4(d + k)));
  Store4(p + n - 4, last);
}

template <__m128i (*Step)(__m128i, __m128i),
          void (*Pixels)(engine::Color32* __restrict, const engine::Color32* __restrict, uint32_t)>
void LaySse2(engine::Color32* dst, const engine::Color32* decal, std::span<const BlendRun> runs) {
  for (const BlendRun& r : runs) {
    if (r.count >= 4)
      Run4<Step>(dst + r.dst, decal + r.first, r.count);
    else
      Pixels(dst + r.dst, decal + r.first, r.count);
  }
}
#endif

#if defined(TF_BLEND_ROWS_AVX2)
// The same steps eight pixels wide; the 256-bit unpacks and packs work within 128-bit halves, so
// the pixels come back in their order.

__attribute__((target("avx2"))) inline __m256i HoleStep8(__m256i p, __m256i d) {
  const __m256i alpha = _mm256_srli_epi32(p, 24), red = _mm256_and_si256(d, _mm256_set1_epi32(0xFF));
  const __m256i x = _mm256_add_epi32(_mm256_mullo_epi16(alpha, red), _mm256_set1_epi32(128));
  const __m256i q = _mm256_srli_epi32(_mm256_add_epi32(x, _mm256_srli_epi32(x, 8)), 8);
  return _mm256_or_si256(_mm256_and_si256(p, _mm256_set1_epi32(0x00FFFFFF)), _mm256_slli_epi32(q, 24));
}

// Two pixels of each 128-bit half as 16-bit channels, with the decal alpha already spread over the
// colour lanes (0 in the alpha lanes).
__attribute__((target("avx2"))) inline __m256i BloodHalf8(__m256i p, __m256i d, __m256i a) {
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  const __m256i x =
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, keep), _mm256_mullo_epi16(d, a)), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i BloodStep8(__m256i p, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  // Byte shuffles that put each pixel's alpha byte into its three colour lanes, for the low and
  // the high two pixels of every 128-bit half (-128 zeroes a byte).
  constexpr char Z = -128;
  const __m256i alphaLo =
      _mm256_setr_epi8(3, Z, 3, Z, 3, Z, Z, Z, 7, Z, 7, Z, 7, Z, Z, Z, 3, Z, 3, Z, 3, Z, Z, Z, 7, Z, 7, Z, 7, Z, Z, Z);
  const __m256i alphaHi = _mm256_setr_epi8(11, Z, 11, Z, 11, Z, Z, Z, 15, Z, 15, Z, 15, Z, Z, Z, 11, Z, 11, Z, 11, Z, Z,
                                           Z, 15, Z, 15, Z, 15, Z, Z, Z);
  return _mm256_packus_epi16(
      BloodHalf8(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(d, zero), _mm256_shuffle_epi8(d, alphaLo)),
      BloodHalf8(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(d, zero), _mm256_shuffle_epi8(d, alphaHi)));
}

__attribute__((target("avx2"))) inline __m256i Load8(const engine::Color32* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) inline void Store8(engine::Color32* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

template <__m256i (*Step8)(__m256i, __m256i), __m128i (*Step4)(__m128i, __m128i),
          void (*Pixels)(engine::Color32* __restrict, const engine::Color32* __restrict, uint32_t)>
__attribute__((target("avx2"))) void LayAvx2(engine::Color32* dst, const engine::Color32* decal,
                                             std::span<const BlendRun> runs) {
  for (const BlendRun& r : runs) {
    engine::Color32* __restrict p = dst + r.dst;
    const engine::Color32* __restrict d = decal + r.first;
    const uint32_t n = r.count;
    if (n >= 8) {
      const __m256i last = Step8(Load8(p + n - 8), Load8(d + n - 8));
      for (uint32_t k = 0; k + 8 < n; k += 8) Store8(p + k, Step8(Load8(p + k), Load8(d + k)));
      Store8(p + n - 8, last);
    } else if (n >= 4) {
      Run4<Step4>(p, d, n);
    } else {
      Pixels(p, d, n);
    }
  }
}
#endif

std::vector<BlendRows> MachineBlendRows() {
  std::vector<BlendRows> rows{{"plain", &LayPlain<HolePixels>, &LayPlain<BloodPixels>}};
#if defined(__SSE2__)
  rows.push_back({"sse2", &LaySse2<HoleStep4, HolePixels>, &LaySse2<BloodStep4, BloodPixels>});
#endif
#if defined(TF_BLEND_ROWS_AVX2)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2"))
    rows.push_back({"avx2", &LayAvx2<HoleStep8, HoleStep4, HolePixels>, &LayAvx2<BloodStep8, BloodStep4, BloodPixels>});
#endif
  return rows;
}

}  // namespace

std::span<const BlendRows> BlendRows::Available() {
  static const std::vector<BlendRows> rows = MachineBlendRows();
  return rows;
}

const BlendRows& BlendRows::Fastest() {
  static const BlendRows& fastest = Available().back();
  return fastest;
}

}  // namespace game
