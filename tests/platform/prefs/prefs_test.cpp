/*
 * Drives the Prefs functions through whole engine lifetimes on a real file in a per-test folder.
 * Many tests change values under one Engine, let it end, then start another and read back, so the
 * values seen have come from disk. Others first prepare a damaged, unreadable or unwritable path
 * and check the defaults, the log lines and what is left on disk. Prefs works on the current
 * engine, so the scopes around the engines decide when saving and reloading happen.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_format.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_fixture.h"

namespace Prefs = engine::Prefs;
using engine::LogCapture;
using engine::LogLevel;
using namespace std::string_literals;

namespace {

using PrefsTest = PrefsFolderTest;

bool HasWarning(const LogCapture& log, std::string_view text) {
  // Level and text must match on the same line; an error with this text does not count.
  for (const auto& l : log.lines())
    if (l.level == LogLevel::Warning && l.text.find(text) != std::string::npos) return true;
  return false;
}

// A key of one type letter and a name (odd bytes in keys too).
std::string Key(char type, std::string_view name) {
  std::string key(1, type);
  key += name;
  return key;
}

// The s suffix keeps the length, so strings with a NUL are not cut there as a plain literal would
// be. The last string, at 70000 characters, is longer than a 16-bit length can hold.
const std::vector<std::string> kOddStrings = {
    "",
    "a:b;c",
    "100%",
    "%s%n%d",
    "line\nbreak\r\n",
    "nul\0inside"s,
    "\0"s,
    "Привет, 世界 ✓",
    "\xff\xfe\x80",
    std::string(70000, 'x'),
};

TEST_F(PrefsTest, EveryTypeAndOddBytesSurviveARestart) {
  const int ints[] = {0, -1, 1, INT_MIN, INT_MAX};
  const float floats[] = {0.0f,
                          -0.0f,
                          0.1f,
                          -123.456f,
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::quiet_NaN()};
  {
    engine::Engine eng;
    for (size_t i = 0; i < kOddStrings.size(); ++i) {
      Prefs::SetString(Key('s', kOddStrings[i]), kOddStrings[i]);
    }
    for (int v : ints) Prefs::SetInt(Key('i', std::to_string(v)), v);
    for (size_t i = 0; i < std::size(floats); ++i) Prefs::SetFloat(Key('f', std::to_string(i)), floats[i]);
    EXPECT_TRUE(Prefs::Flush());
  }
  engine::Engine restarted;
  for (const auto& s : kOddStrings) {
    SCOPED_TRACE(s.substr(0, 20));
    EXPECT_TRUE(Prefs::HasKey(Key('s', s)));
    EXPECT_EQ(Prefs::GetString(Key('s', s), "default"), s);
  }
  for (int v : ints) EXPECT_EQ(Prefs::GetInt(Key('i', std::to_string(v)), 42), v);
  for (size_t i = 0; i < std::size(floats); ++i) {
    // Compared as bits, because NaN never equals itself and -0.0f == 0.0f would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::GetFloat(Key('f', std::to_string(i)), 42)),
              std::bit_cast<uint32_t>(floats[i]))
        << i;
  }
  EXPECT_FALSE(Prefs::HasKey("s"s + "nul"));  // a key is not cut at its NUL
}

TEST_F(PrefsTest, GettersOfAnotherTypeReturnTheDefault) {
  engine::Engine eng;
  Prefs::SetInt("int", 5);
  Prefs::SetFloat("float", 2.5f);
  Prefs::SetString("string", "7");
  // A stored value of another type is not converted, neither 2.5 to 2 nor "7" to 7; the caller's
  // default comes back.
  EXPECT_EQ(Prefs::GetInt("float", -3), -3);
  EXPECT_EQ(Prefs::GetInt("string", -3), -3);
  EXPECT_EQ(Prefs::GetFloat("int", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetFloat("string", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("int", "d"), "d");
  EXPECT_EQ(Prefs::GetString("float", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("missing"), 0);
  EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(Prefs::GetString("missing"), "");

  Prefs::SetFloat("int", 9.0f);  // a setter replaces the type
  EXPECT_EQ(Prefs::GetInt("int", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("int"), 9.0f);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllAreSaved) {
  {
    engine::Engine eng;
    Prefs::SetInt("keep", 1);
    Prefs::SetInt("drop", 2);
    Prefs::DeleteKey("drop");
    Prefs::DeleteKey("never-there");
    EXPECT_FALSE(Prefs::HasKey("drop"));
    EXPECT_TRUE(Prefs::Flush());
  }
  {
    engine::Engine eng;
    EXPECT_EQ(Prefs::GetInt("keep"), 1);
    EXPECT_FALSE(Prefs::HasKey("drop"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("keep"));
    EXPECT_TRUE(Prefs::Flush());
  }
  engine::Engine eng;
  EXPECT_FALSE(Prefs::HasKey("keep"));
}

TEST_F(PrefsTest, EngineShutdownSavesUnflushedChanges) {
  {
    // No Flush here: the save has to come from the Engine's destructor at the closing brace.
    engine::Engine eng;
    Prefs::SetString("lang", "ru");
  }
  engine::Engine restarted;
  EXPECT_EQ(Prefs::GetString("lang"), "ru");
}

TEST_F(PrefsTest, SecondEngineSeesOnlyWhatTheFirstFlushed) {
  auto first = std::make_unique<engine::Engine>();
  Prefs::SetInt("music", 1);
  ASSERT_TRUE(Prefs::Flush());
  Prefs::SetInt("music", 0);  // not flushed yet
  {
    engine::Engine second;  // current while it lives
    // The second engine loads its own copy from the file, where music is 1; the unflushed 0 lives
    // only in the first engine.
    EXPECT_EQ(Prefs::GetInt("music", -1), 1);
  }
  // With the second engine gone the first is current again, its unflushed 0 intact.
  EXPECT_EQ(Prefs::GetInt("music", -1), 0);
}

TEST_F(PrefsTest, DamagedFileStartsEmptyWithWarningAndIsKeptAside) {
  std::vector<uint8_t> good;
  {
    engine::PrefsMap m{{"money", int32_t{100}}, {"name", std::string("Ann")}};
    good = engine::SerializePrefs(m);
  }
  std::vector<uint8_t> flipped = good;
  // Flips one bit in the middle of the image; the checksum at the end stays as it was, so it no
  // longer matches.
  flipped[flipped.size() / 2] ^= 0x20;
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> content;  // nullopt: no file
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"zero length", std::vector<uint8_t>{}},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3)},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
      {"garbage", std::vector<uint8_t>{'m', 'o', 'n', 'e', 'y', '=', '1', '0', '0', '\n', 0, 0, 0, 0}},
      {"flipped byte", flipped},
      {"longer",
       [&] {
         auto v = good;
         v.push_back(0);
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without the files of the previous one, or an old .damaged copy would make
    // the missing case fail.
    std::filesystem::remove(file());
    std::filesystem::remove(file().string() + ".damaged");
    if (c.content) WriteAll(file(), *c.content);
    {
      LogCapture log;
      engine::Engine eng;
      EXPECT_FALSE(Prefs::HasKey("money"));
      EXPECT_EQ(Prefs::GetInt("money", -1), -1);
      // A missing file must warn as well, but it leaves no .damaged copy; a zero-length file
      // counts as content and gets one.
      EXPECT_TRUE(HasWarning(log, "Prefs:"));
      if (c.content) {
        EXPECT_EQ(ReadAll(file().string() + ".damaged"), *c.content);
        EXPECT_TRUE(HasWarning(log, "kept as"));
      } else {
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".damaged"));
      }
      Prefs::SetInt("money", 5);
      EXPECT_TRUE(Prefs::Flush());
    }
    engine::Engine restarted;  // the new file is good
    EXPECT_EQ(Prefs::GetInt("money"), 5);
  }
}

TEST_F(PrefsTest, FlushReportsFailureWhenTheDataFolderCannotExist) {
  // A plain file stands where a parent folder would be needed, so creating the folder fails even
  // for a user who bypasses permission checks, such as root.
  const auto notAFolder = dir_ / "plain-file";
  WriteAll(notAFolder, {'x'});
  ::setenv("THREEFOLD_DATA_DIR", (notAFolder / "deeper").c_str(), 1);
  LogCapture log;
  engine::Engine eng;
  Prefs::SetInt("score", 3);
  EXPECT_FALSE(Prefs::Flush());
  EXPECT_TRUE(log.Contains("Prefs: cannot save preferences"));
  EXPECT_EQ(Prefs::GetInt("score"), 3);  // still there in memory
  EXPECT_FALSE(Prefs::Flush());          // still pending, still failing
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFileAndTheChangesPending) {
  {
    engine::Engine eng;
    Prefs::SetInt("score", 1);
    ASSERT_TRUE(Prefs::Flush());
  }
  const auto good = ReadAll(file());
  const auto obstacle = std::filesystem::path(file().string() + ".tmp");
  // A directory blocks the name where a leftover .tmp file could simply be overwritten; it is
  // empty, so remove() can clear it below.
  std::filesystem::create_directories(obstacle);  // the temp file cannot be made
  {
    LogCapture log;
    engine::Engine eng;
    Prefs::SetInt("score", 2);
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_TRUE(log.Contains("Prefs: cannot save preferences"));
    EXPECT_EQ(ReadAll(file()), good);
    std::filesystem::remove(obstacle);
    // No setter runs between the two flushes, so the restart can find 2 only because the failed
    // one kept the change pending.
    EXPECT_TRUE(Prefs::Flush());
  }
  engine::Engine restarted;
  EXPECT_EQ(Prefs::GetInt("score"), 2);
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideNotOverwritten) {
  // The inner folder serves as a marker: .damaged/inside exists afterwards only if the whole
  // directory was moved rather than deleted or replaced.
  std::filesystem::create_directories(file() / "inside");  // exists, but cannot be read as a file
  {
    LogCapture log;
    engine::Engine eng;
    EXPECT_FALSE(Prefs::HasKey("score"));
    EXPECT_TRUE(log.Contains("Prefs: cannot read"));
    Prefs::SetInt("score", 3);
    EXPECT_TRUE(Prefs::Flush());
  }
  EXPECT_TRUE(std::filesystem::exists(file().string() + ".damaged/inside"));
  engine::Engine restarted;
  EXPECT_EQ(Prefs::GetInt("score"), 3);
}

// Uses no fixture, since without an engine no data folder comes into play. An engine still current
// from elsewhere would defeat the test, hence the ASSERT; the 1 set below is dropped, so the
// default 4 comes back.
TEST(PrefsWithoutEngine, DefaultsAndFailureWithLogLine) {
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  LogCapture log;
  Prefs::SetInt("a", 1);
  EXPECT_EQ(Prefs::GetInt("a", 4), 4);
  EXPECT_EQ(Prefs::GetString("a", "d"), "d");
  EXPECT_FALSE(Prefs::Flush());
  EXPECT_TRUE(log.Contains("Prefs: no running engine"));
}

}  // namespace
