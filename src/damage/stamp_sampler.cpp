/*
 * Both row functions turn a column offset into a decal position, reject positions outside the
 * decal, copy the texel to out and mark in a bit set whether it alters the texture. RowPlain goes
 * column by column and sets the reference; RowAvx2 does eight at once and has to match it bit for
 * bit, so a change to the arithmetic of one belongs in the other too. The blend kind is a template
 * argument, which keeps that choice out of the loops. MachineSamplers gathers the versions the
 * processor can run, narrowest first, and Fastest relies on that order.
 */
#include "damage/stamp_sampler.h"

#include <vector>

#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TF_STAMP_SAMPLER_AVX2 1
#endif

namespace game {

namespace {

enum Change { kHole, kBlood, kAny };

// floor() without the library call the compiler emits for it on baseline x86-64.
inline int SamplerFloor(float v) {
  // The cast drops the fraction towards zero, which is too high for negative non-integers: -2.5
  // gives -2, and since -2.5 < -2 one is taken off for -3. The value must fit an int.
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}

template <int kChange>
bool Changes(engine::Color32 d) {
  if constexpr (kChange == kHole) return d.r != 255;
  if constexpr (kChange == kBlood) return d.a != 0;
  return true;
}

void ClearWords(uint64_t* changes, uint32_t count) {
  // Rounds up to whole words: 64 columns clear one word, 65 clear two. RowPlain needs this because
  // it merely ORs bits in.
  for (uint32_t k = 0; k < (count + 63) / 64; ++k) changes[k] = 0;
}

template <int kChange>
void RowPlain(const StampRowShape& s, float dy, int k0, uint32_t count, const engine::Color32* decal,
              engine::Color32* out, uint64_t* changes) {
  ClearWords(changes, count);
  // At scale 1 the division and the second floor are skipped, and the centre is added in integers.
  const bool unitScale = s.scaleX == 1 && s.scaleY == 1;
  const float saDy = s.sa * dy, caDy = s.ca * dy;
  for (uint32_t k = 0; k < count; ++k) {
    // Computed afresh from the integer column and not summed up step by step, so no rounding error
    // builds up along the row and the eight-wide version can reach the same value.
    const float dx = static_cast<float>(k0 + static_cast<int>(k));
    const int B = SamplerFloor(s.ca * dx - saDy), D = SamplerFloor(s.sa * dx + caDy);
    const int E = unitScale ? B + s.hw : SamplerFloor(static_cast<float>(B) / s.scaleX + static_cast<float>(s.hw));
    const int F = unitScale ? D + s.hh : SamplerFloor(static_cast<float>(D) / s.scaleY + static_cast<float>(s.hh));
    // Column 0 and row 0 of the decal are excluded as well: with w = 4, E may be 1, 2 or 3. This
    // test also keeps the index below within the decal.
    if (E < 1 || E >= s.w || F < 1 || F >= s.h) continue;
    const engine::Color32 texel = decal[static_cast<size_t>(F) * static_cast<size_t>(s.w) + static_cast<size_t>(E)];
    out[k] = texel;
    // Column 70 lands in word 1 (70 >> 6), bit 6 (70 & 63).
    if (Changes<kChange>(texel)) changes[k >> 6] |= uint64_t{1} << (k & 63);
  }
}

#if defined(TF_STAMP_SAMPLER_AVX2)
// SamplerFloor of eight values: truncate, then one less where that went up.
__attribute__((target("avx2"))) inline __m256i Floor8(__m256 v) {
  const __m256i i = _mm256_cvttps_epi32(v);
  // A true comparison yields all ones, which is -1 as an integer, so adding the mask takes one off
  // exactly the lanes that were truncated upwards.
  return _mm256_add_epi32(i, _mm256_castps_si256(_mm256_cmp_ps(v, _mm256_cvtepi32_ps(i), _CMP_LT_OQ)));
}

// Eight columns a step with the same float operations as the plain version, and the texels of the
// columns inside the decal gathered at once. The last step may store up to seven entries past count.
template <int kChange>
__attribute__((target("avx2"))) void RowAvx2(const StampRowShape& s, float dy, int k0, uint32_t count,
                                             const engine::Color32* decal, engine::Color32* out, uint64_t* changes) {
  const bool unitScale = s.scaleX == 1 && s.scaleY == 1;
  const __m256 vca = _mm256_set1_ps(s.ca), vsa = _mm256_set1_ps(s.sa);
  const __m256 saDy = _mm256_set1_ps(s.sa * dy), caDy = _mm256_set1_ps(s.ca * dy);
  const __m256 vSx = _mm256_set1_ps(s.scaleX), vSy = _mm256_set1_ps(s.scaleY);
  const __m256 vHw = _mm256_set1_ps(static_cast<float>(s.hw)), vHh = _mm256_set1_ps(static_cast<float>(s.hh));
  const __m256i iHw = _mm256_set1_epi32(s.hw), iHh = _mm256_set1_epi32(s.hh), iW = _mm256_set1_epi32(s.w),
                iH = _mm256_set1_epi32(s.h), zero = _mm256_setzero_si256(),
                lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const int* texels = reinterpret_cast<const int*>(decal);
  uint64_t word = 0;
  for (uint32_t k = 0; k < count; k += 8) {
    const __m256 dx = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(k0 + static_cast<int>(k)), lanes));
    // Multiply and subtract stay two separately rounded operations. Adding fma to the target
    // attribute could let them be fused, and a differently rounded value near a whole number would
    // pick another texel than RowPlain.
    const __m256i B = Floor8(_mm256_sub_ps(_mm256_mul_ps(vca, dx), saDy));
    const __m256i D = Floor8(_mm256_add_ps(_mm256_mul_ps(vsa, dx), caDy));
    const __m256i E =
        unitScale ? _mm256_add_epi32(B, iHw) : Floor8(_mm256_add_ps(_mm256_div_ps(_mm256_cvtepi32_ps(B), vSx), vHw));
    const __m256i F =
        unitScale ? _mm256_add_epi32(D, iHh) : Floor8(_mm256_add_ps(_mm256_div_ps(_mm256_cvtepi32_ps(D), vSy), vHh));
    // The comparisons are strict, so E > 0 stands for E >= 1 and w > E for E < w, the same limits
    // as in RowPlain.
    __m256i inside = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(E, zero), _mm256_cmpgt_epi32(iW, E)),
                                      _mm256_and_si256(_mm256_cmpgt_epi32(F, zero), _mm256_cmpgt_epi32(iH, F)));
    // The last step may be partial: with count 13 and k = 8, five columns remain and lanes 5 to 7
    // are masked off, so they neither read the decal nor set bits past count.
    if (count - k < 8)
      inside = _mm256_and_si256(inside, _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(count - k)), lanes));
    // Lanes outside the mask read no memory and yield zero, which is why their out-of-range
    // indexes do no harm. The 4 is the byte size of a texel.
    const __m256i texel =
        _mm256_mask_i32gather_epi32(zero, texels, _mm256_add_epi32(_mm256_mullo_epi32(F, iW), E), inside, 4);
    __m256i changed = inside;
    // Red is the low byte of the texel. Lanes where it equals 255 are removed from inside; the
    // andnot also keeps rejected lanes out, whose zero texel would otherwise count as a change.
    if constexpr (kChange == kHole)
      changed = _mm256_andnot_si256(
          _mm256_cmpeq_epi32(_mm256_and_si256(texel, _mm256_set1_epi32(0xFF)), _mm256_set1_epi32(0xFF)), inside);
    // Alpha is the top byte, so the shift leaves it alone in the lane to be compared with zero.
    if constexpr (kChange == kBlood)
      changed = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_srli_epi32(texel, 24), zero), inside);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), texel);
    // The bits gather in a register and go out a word at a time (every word, the last one too).
    word |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(changed)))) << (k & 63);
    // Offset 56 is the last group of eight in a word. With count 70, word 0 goes out at k = 56 and
    // word 1 at k = 64, since 72 >= 70. Words are overwritten whole, so no clearing is needed
    // beforehand.
    if ((k & 63) == 56 || k + 8 >= count) {
      changes[k >> 6] = word;
      word = 0;
    }
  }
}
#endif

// The order matters: the plain version comes first and wider ones are appended, because Fastest
// takes the last entry.
std::vector<StampSampler> MachineSamplers() {
  std::vector<StampSampler> samplers{{"plain", &RowPlain<kHole>, &RowPlain<kBlood>, &RowPlain<kAny>}};
#if defined(TF_STAMP_SAMPLER_AVX2)
  __builtin_cpu_init();
  // The processor is asked at run time because the AVX2 functions are built in even where the
  // machine lacks those instructions; calling them there would crash.
  if (__builtin_cpu_supports("avx2")) samplers.push_back({"avx2", &RowAvx2<kHole>, &RowAvx2<kBlood>, &RowAvx2<kAny>});
#endif
  return samplers;
}

}  // namespace

std::span<const StampSampler> StampSampler::Available() {
  // Built on the first call and never changed afterwards, so spans and references to its elements
  // stay valid.
  static const std::vector<StampSampler> samplers = MachineSamplers();
  return samplers;
}

const StampSampler& StampSampler::Fastest() {
  static const StampSampler& fastest = Available().back();
  return fastest;
}

}  // namespace game
