// The server's checks of a submission: both signatures, every field, and answers that never
// say "added" unless the result was stored.
#include <gtest/gtest.h>

#include "protocol.h"
#include "signed_form.h"

namespace {

// Sends the fields through the same encoding and parsing as a real request. If the form cannot be
// parsed, the test fails and an empty check comes back, so nothing is dereferenced.
scoreserver::SubmissionCheck Check(const std::map<std::string, std::string>& fields) {
  auto form = scoreserver::Form::Parse(scoretest::Encode(fields));
  EXPECT_TRUE(form);
  return form ? scoreserver::CheckSubmission(*form, scoretest::kSecret) : scoreserver::SubmissionCheck{};
}

}  // namespace

TEST(ScoreProtocol, AcceptsTheGamesSignedForm) {
  // The expected values below are the defaults of scoretest::Fields.
  auto c = Check(scoretest::Fields());
  ASSERT_TRUE(c.accepted) << c.reason;
  EXPECT_EQ(c.accepted->name, "Вася");
  EXPECT_EQ(c.accepted->scores, 1234);
  EXPECT_EQ(c.accepted->timeGame, 300);
  EXPECT_TRUE(c.accepted->russian);
}

// Each case replaces one field after signing and leaves both hashes as they were. Name, player and
// russian are not part of either hash, so only their own checks can refuse those cases; changes to
// game, version, scores, time_game or data also break a signature.
TEST(ScoreProtocol, RefusesEveryBadFieldWithAReasonThatIsNotAdded) {
  const struct {
    const char* field;
    std::string value;
  } cases[] = {
      {"hash", std::string(32, '0')},
      {"hash_data", std::string(32, '0')},
      {"data", "mode: changed,"},  // signature no longer matches
      {"scores", "4321"},          // signature no longer matches
      {"time_game", "301"},        // signature no longer matches
      {"scores", "0"},
      {"scores", "-5"},
      {"scores", "12x"},
      {"scores", "99999999999"},
      {"time_game", ""},
      {"name", "Ва"},  // 2 characters
      {"name", std::string(40, 'a')},
      {"name", "\xD0\x92\xD0"},  // cut UTF-8
      {"name", "ab\ncd"},
      {"game", ""},
      {"game", "../x"},
      {"player", ""},
      {"russian", "yes"},
      {"version", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.value);
    // Built anew for each case, so one change never carries over into the next.
    auto fields = scoretest::Fields();
    fields[c.field] = c.value;
    auto r = Check(fields);
    EXPECT_FALSE(r.accepted);
    EXPECT_FALSE(r.reason.empty());
    // A stored result is answered with "players:added", so no refusal may contain that word.
    EXPECT_EQ(scoreserver::Answer(r.reason).find("added"), std::string::npos);
  }
}

// The shortest accepted name has three units. A letter and an emoji are only two characters but
// count 1 + 2 = 3, while the emoji alone counts 2 and is refused.
TEST(ScoreProtocol, CountsNameLengthInUtf16Units) {
  EXPECT_TRUE(Check(scoretest::Fields("Вас")).accepted);
  EXPECT_TRUE(Check(scoretest::Fields("a😀")).accepted) << "an emoji is two units, as the phone counts it";
  EXPECT_FALSE(Check(scoretest::Fields("😀")).accepted);
}

TEST(ScoreProtocol, TableQueriesTakeDefaultsAndRefuseBadNumbers) {
  // Dereferencing the parsed form is sound because these bodies are all well formed. The refusals
  // below therefore come from ParseTableQuery and not from the form reader.
  auto q = scoreserver::ParseTableQuery(*scoreserver::Form::Parse("game=corridors"));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->days, 0);
  EXPECT_EQ(q->amount, 10);
  EXPECT_TRUE(scoreserver::ParseTableQuery(*scoreserver::Form::Parse("game=w&days=7&amount=100&version_comp=1")));
  // Probes both sides of the amount range: 0 and 101 are refused, while 100 is accepted above.
  for (const char* body : {"game=", "game=a&amount=0", "game=a&amount=101", "game=a&days=-1", "game=a&days=x"})
    EXPECT_FALSE(scoreserver::ParseTableQuery(*scoreserver::Form::Parse(body))) << body;
}
