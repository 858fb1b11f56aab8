// The escape of the save text: every byte round-trips, and only the three escape sequences are decoded.
#include <gtest/gtest.h>

#include "save/save_text.h"

namespace game {
namespace {

// Checks that the save text's escape hides both separators and can be undone, and that Split cuts
// at the raw separators before decoding the pieces.
TEST(SaveText, EscapeRoundTripsAnyBytes) {
  // The explicit length 8 keeps the nul byte and what follows it.
  const std::string samples[] = {"",   "plain", ":", ";", "%", "%%3A;:", "a:b;c%d", std::string("nul\0byte", 8),
                                 "%3", "%"};
  for (const std::string& s : samples) {
    std::string e = save_text::Escape(s);
    EXPECT_EQ(e.find(':'), std::string::npos);
    EXPECT_EQ(e.find(';'), std::string::npos);
    EXPECT_EQ(save_text::Unescape(e), s);
  }
}

TEST(SaveText, UnescapeDecodesOnlyItsOwnSequences) {
  EXPECT_EQ(save_text::Unescape("%25%3A%3B"), "%:;");
  // Other codes, lower-case hex and a cut-off sequence stay as text.
  EXPECT_EQ(save_text::Unescape("%41%3a%2"), "%41%3a%2");
  EXPECT_EQ(save_text::Unescape("100%"), "100%");
}

TEST(SaveText, SplitCountsTheTrailingEmptyPiece) {
  size_t count = 0;
  // Escaped separators do not split: two entries, plus the empty piece after the last ";".
  auto pieces = save_text::Split("a:1;b%3Ax:2%3B;", 10, &count);
  EXPECT_EQ(count, 3u);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].name, "b:x");
  EXPECT_EQ(pieces[1].value, "2;");
  EXPECT_FALSE(pieces[2].wellFormed);
}

}  // namespace
}  // namespace game
