// The storage behind the server: every result kept, the best per player served, across restarts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "backend.h"
#include "store.h"

namespace {

using scoreserver::Submission;
using scoreserver::TableQuery;

// Version and data are the same in each result, so results differ only by player, name, score and
// game.
Submission Result(const std::string& player, const std::string& name, int scores,
                  const std::string& game = "corridors") {
  Submission s;
  s.game = game;
  s.version = "0.1.0";
  s.player = player;
  s.name = name;
  s.scores = scores;
  s.data = "mode: corridors,";
  return s;
}

class ScoreStore : public ::testing::Test {
 protected:
  // mkdtemp writes the unique name over the X's in place, so it needs a mutable string rather than
  // a temporary. While no backend is available location stays empty, which is why tests that call
  // Open start with SKIP_WITHOUT_BACKEND.
  ScoreStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scorestore-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    if (scoretest::BackendUnavailable().empty()) location = scoretest::FreshLocation(dir);
  }
  ~ScoreStore() override { std::filesystem::remove_all(dir); }
  // Each call opens the same location, so a second store in one test sees what the first one
  // saved.
  std::unique_ptr<scoreserver::ScoreStore> Open() {
    std::string error;
    auto s = scoreserver::OpenStore(location, error);
    EXPECT_TRUE(s) << error;
    return s;
  }
  // Reduces the rows to name and score pairs and checks on the way that positions run from 1
  // without gaps. A failed query marks the test failed and yields an empty table.
  static std::vector<std::pair<std::string, int>> Table(scoreserver::ScoreStore& s, TableQuery q, int64_t now) {
    std::vector<std::pair<std::string, int>> out;
    auto rows = s.Top(q, now);
    EXPECT_TRUE(rows);
    if (!rows) return out;
    for (size_t i = 0; i < rows->size(); ++i) {
      EXPECT_EQ((*rows)[i].position, static_cast<int>(i) + 1);
      out.emplace_back((*rows)[i].name, (*rows)[i].scores);
    }
    return out;
  }
  std::filesystem::path dir;
  std::string location;
};

using Rows = std::vector<std::pair<std::string, int>>;

TEST_F(ScoreStore, ServesEachPlayersBestHighestFirstPerGame) {
  SKIP_WITHOUT_BACKEND();
  auto s = Open();
  std::string error;
  ASSERT_TRUE(s->Add(Result("p1", "Вася", 100), 1000, error)) << error;
  ASSERT_TRUE(s->Add(Result("p2", "Петя", 300), 1001, error));
  ASSERT_TRUE(s->Add(Result("p1", "Вася", 500), 1002, error));
  ASSERT_TRUE(s->Add(Result("p1", "Вася", 200), 1003, error));  // lower: the best stays
  ASSERT_TRUE(s->Add(Result("p3", "Коля", 300), 1004, error));  // a tie: the earlier first
  ASSERT_TRUE(s->Add(Result("p4", "Other", 900, "waves"), 1005, error));
  TableQuery q{"corridors", 0, 10};
  // p1 sent 100, 500 and 200 and appears once, with 500. p2 and p3 tie at 300, and p2 leads
  // because its result came at 1001, before 1004.
  EXPECT_EQ(Table(*s, q, 2000), (Rows{{"Вася", 500}, {"Петя", 300}, {"Коля", 300}}));
  q.amount = 2;
  EXPECT_EQ(Table(*s, q, 2000), (Rows{{"Вася", 500}, {"Петя", 300}}));
  EXPECT_EQ(Table(*s, {"waves", 0, 10}, 2000), (Rows{{"Other", 900}}));
  EXPECT_TRUE(Table(*s, {"crowd", 0, 10}, 2000).empty());
}

TEST_F(ScoreStore, DaysLimitTheTableToRecentResults) {
  SKIP_WITHOUT_BACKEND();
  auto s = Open();
  std::string error;
  const int64_t day = 86400, now = 100 * day;
  ASSERT_TRUE(s->Add(Result("p1", "Old", 900), now - 10 * day, error));
  ASSERT_TRUE(s->Add(Result("p1", "Old", 100), now - 1 * day, error));
  ASSERT_TRUE(s->Add(Result("p2", "New", 400), now - 2 * day, error));
  // The window applies before the best is chosen: seven days back drops p1's 900 from ten days
  // ago, so p1 falls to 100 instead of leaving the table. With 0 days there is no limit and the
  // 900 counts again.
  EXPECT_EQ(Table(*s, {"corridors", 7, 10}, now), (Rows{{"New", 400}, {"Old", 100}}));
  EXPECT_EQ(Table(*s, {"corridors", 0, 10}, now), (Rows{{"Old", 900}, {"New", 400}}));
}

TEST_F(ScoreStore, ResultsSurviveARestart) {
  SKIP_WITHOUT_BACKEND();
  std::string error;
  {
    // The inner scope destroys the first store before the second opens, so the row can only come
    // from storage.
    auto s = Open();
    ASSERT_TRUE(s->Add(Result("p1", "Вася", 777), 1000, error));
  }
  auto again = Open();
  EXPECT_EQ(Table(*again, {"corridors", 0, 10}, 2000), (Rows{{"Вася", 777}}));
}

TEST_F(ScoreStore, AnUnopenableLocationIsAnError) {
  std::string error;
  // No backend is needed here, as each open has to fail: a socket directory that does not exist, a
  // file inside a missing folder, and an empty location.
  EXPECT_FALSE(scoreserver::OpenStore("postgresql://nobody@/none?host=" + (dir / "no-socket").string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(scoreserver::OpenStore((dir / "missing" / "scores.db").string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(scoreserver::OpenStore("", error));
}

}  // namespace
