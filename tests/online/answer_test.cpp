// Reading the score server's answers: the submission rules and the table format.
#include <gtest/gtest.h>

#include "online/score_answer.h"

namespace {

// The error text is filled in only when the transport failed, as the first case below expects to
// read it back.
engine::HttpResponse Response(bool transportOk, long status, std::string body) {
  engine::HttpResponse r;
  r.transportOk = transportOk;
  r.status = status;
  r.body = std::move(body);
  if (!transportOk) r.error = "Connection refused";
  return r;
}

}  // namespace

TEST(SubmitAnswer, ErrorsRefusalsAndSuccessFollowTheMarkerRules) {
  using Kind = game::SubmitAnswer::Kind;
  // A null text means only the kind is checked. The cases pin the order of the rules: a status of
  // 500 or 302 is a network error even when the body says added, while 201 passes. The marker is
  // taken out wherever it stands, repeats included, and the rest is kept: "ok players:added\n"
  // gives "ok added\n". "players:add ed" does not contain added, so it is a refusal.
  const struct {
    bool transportOk;
    long status;
    const char* body;
    Kind kind;
    const char* text;
  } cases[] = {
      {false, 0, "", Kind::NetworkError, "Connection refused"},
      {true, 500, "players:added", Kind::NetworkError, "HTTP status 500"},
      {true, 302, "players:added", Kind::NetworkError, "HTTP status 302"},
      {true, 200, "<html>hello</html>", Kind::NetworkError, nullptr},
      {true, 200, "", Kind::NetworkError, nullptr},
      {true, 200, "players:added", Kind::Added, "added"},
      {true, 201, "players:players:added", Kind::Added, "added"},
      {true, 200, "ok players:added\n", Kind::Added, "ok added\n"},
      {true, 200, "players:name too short", Kind::Refused, "name too short"},
      {true, 200, "players:", Kind::Refused, ""},
      {true, 200, "players:add ed", Kind::Refused, "add ed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto a = game::ReadSubmitAnswer(Response(c.transportOk, c.status, c.body));
    EXPECT_EQ(a.kind, c.kind);
    if (c.text) {
      EXPECT_EQ(a.text, c.text);
    }
  }
}

TEST(TableAnswer, ReadsRowsSkipsBadEntriesAndKeepsAtMostTheAmount) {
  // Of seven entries, those with a numeric name, a negative score or no object at all are dropped
  // without using up the amount of 3; the last good row is then cut off.
  auto rows = game::ReadTableAnswer(
      R"({"game":"corridors","days":0,"players":[
          {"position":1,"name":"Вася","scores":500},
          {"position":2,"name":7,"scores":400},
          {"name":"Без места","scores":300},
          {"position":4,"name":"Минус","scores":-3},
          {"position":5,"name":"Петя","scores":200},
          "junk",
          {"position":6,"name":"Лишний","scores":100}]})",
      3);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].name, "Вася");
  EXPECT_EQ((*rows)[0].position, 1);
  EXPECT_EQ((*rows)[1].name, "Без места");
  // The place counts kept rows: this entry is third in the array but second in the result.
  EXPECT_EQ((*rows)[1].position, 2) << "a missing position is the row's place";
  EXPECT_EQ((*rows)[2].name, "Петя");
  EXPECT_EQ((*rows)[2].position, 5);
  EXPECT_EQ((*rows)[2].scores, 200);

  // Unreadable answers give no value, which callers can tell apart from a valid table with no
  // rows, tested below.
  for (const char* bad : {"", "[]", "{}", R"({"players":{}})", "{\"players\":[", "\xff\xfe"})
    EXPECT_FALSE(game::ReadTableAnswer(bad, 10)) << bad;
  auto empty = game::ReadTableAnswer(R"({"players":[]})", 10);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}
