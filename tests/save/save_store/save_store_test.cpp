// The zombie mode's save store: the table's write and read rules, the load rules for stored texts,
// escaping across an app restart, locale independence and a failing save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "run/run_test_support.h"
#include "save/player_prefs_file.h"

namespace game {
namespace {

// Exercises the static save table through its public calls and, via Slot, by position. Statics
// outlive a test, so the fixture resets them on both sides and treats a reset as the start of a
// new process, after which the first read loads the stored text again. StoreText plants a text for
// that load, while Restart saves, replaces the engine and goes through the data folder. Tests that
// look at Slot after planting a text must make a read call first.
class SaveStoreTest : public ::testing::Test {
 protected:
  // The members already exist here, and still do in the destructor's body, so both resets run with
  // an engine alive.
  SaveStoreTest() { PlayerPrefsFile::ResetStatics(); }
  ~SaveStoreTest() override { PlayerPrefsFile::ResetStatics(); }

  // Puts a stored text in place as an earlier launch would have left it, then starts a new process.
  void StoreText(const std::string& text) {
    engine::Prefs::SetString("cache", text);
    PlayerPrefsFile::ResetStatics();
  }
  // Saves, ends this "process" and starts the next one on the same data folder.
  void Restart() {
    ASSERT_TRUE(PlayerPrefsFile::Save());
    // The old engine goes before the new one is made; assigning directly would have two alive at
    // once.
    eng_.reset();
    PlayerPrefsFile::ResetStatics();
    eng_ = std::make_unique<engine::Engine>();
  }
  static const ParametrFile& Slot(size_t i) { return ParametrFile::variables[i]; }

  // Declared before eng_, so the folder is set up before the engine is built and outlives it.
  testing::TempDataDir dir_;
  std::unique_ptr<engine::Engine> eng_ = std::make_unique<engine::Engine>();
};

TEST_F(SaveStoreTest, SetStringReplacesInPlaceAndSaveKeepsTableOrder) {
  PlayerPrefsFile::SetString("money", "25");
  PlayerPrefsFile::SetBool("shells", true);
  PlayerPrefsFile::SetString("money", "30");
  EXPECT_EQ(PlayerPrefsFile::BuildText(), "money:30;shells:true;");
}

TEST_F(SaveStoreTest, DeletedSlotIsReusedAndAKeyBehindItIsUpdatedWhereItIs) {
  PlayerPrefsFile::SetInt("a", 1);
  PlayerPrefsFile::SetInt("b", 2);
  PlayerPrefsFile::DeleteKey("a");
  // "b" lives behind the freed slot: it is updated there, not shadowed by a second entry.
  PlayerPrefsFile::SetInt("b", 5);
  EXPECT_TRUE(Slot(0).IsEmpty());
  EXPECT_EQ(Slot(1).value, "5");
  // A new key takes the first free slot, here 0, and so comes before the older "b" in the saved
  // text.
  PlayerPrefsFile::SetInt("c", 3);
  EXPECT_EQ(Slot(0).name, "c");
  EXPECT_EQ(PlayerPrefsFile::BuildText(), "c:3;b:5;");
  PlayerPrefsFile::DeleteKey("b");
  EXPECT_FALSE(PlayerPrefsFile::HasKey("b"));
}

TEST_F(SaveStoreTest, FullTableLogsAndStillUpdatesExistingKeys) {
  for (size_t i = 0; i < ParametrFile::kLength; ++i) PlayerPrefsFile::SetInt("k" + std::to_string(i), 1);
  engine::LogCapture log;
  PlayerPrefsFile::SetInt("extra", 7);
  EXPECT_FALSE(PlayerPrefsFile::HasKey("extra"));
  EXPECT_TRUE(log.Contains("table is full"));
  // k199 sits in the last of the 200 slots; updating it needs no free slot.
  PlayerPrefsFile::SetInt("k199", 9);
  EXPECT_EQ(PlayerPrefsFile::GetInt("k199", 0), 9);
}

TEST_F(SaveStoreTest, DeleteAllFreesEverySlot) {
  PlayerPrefsFile::SetInt("a", 1);
  PlayerPrefsFile::DeleteAll();
  EXPECT_EQ(ParametrFile::variables.size(), ParametrFile::kLength);
  EXPECT_EQ(PlayerPrefsFile::BuildText(), "");
}

TEST_F(SaveStoreTest, TypedReadersOnStoredTexts) {
  struct Case {
    const char* value;
    int asInt;
    float asFloat;
  };
  // A value that does not parse reads 0, never the default (5 / 2.5 here).
  const Case cases[] = {
      {"42", 42, 42.0f},  {" -3 ", -3, -3.0f}, {"+7", 7, 7.0f},  {"abc", 0, 0.0f},
      {"", 0, 0.0f},      {"1.5", 0, 1.5f},    {"1,5", 0, 1.5f}, {"2147483648", 0, 2147483648.0f},
      {"12abc", 0, 0.0f}, {"1e3", 0, 1000.0f}, {"nan", 0, 0.0f}, {"1,000.5", 0, 0.0f},
  };
  // GetInt takes whole numbers in the int range, with a sign and outer spaces allowed: "1.5" gives
  // 0, not 1, and "2147483648", one above the int maximum, gives 0 while GetFloat accepts it. A
  // single comma counts as the decimal point, but "1,000.5" with both marks is rejected.
  for (const Case& c : cases) {
    PlayerPrefsFile::SetString("v", c.value);
    EXPECT_EQ(PlayerPrefsFile::GetInt("v", 5), c.asInt) << '"' << c.value << '"';
    EXPECT_FLOAT_EQ(PlayerPrefsFile::GetFloat("v", 2.5f), c.asFloat) << '"' << c.value << '"';
  }
  EXPECT_EQ(PlayerPrefsFile::GetInt("missing", 5), 5);
  EXPECT_FLOAT_EQ(PlayerPrefsFile::GetFloat("missing", 2.5f), 2.5f);
}

TEST_F(SaveStoreTest, BoolsAreOnlyTrueAndFalse) {
  struct Case {
    const char* value;
    bool defaultValue, expected;
  };
  // For the recognised words the default is the opposite of the expected answer, so a reader that
  // just returned the default would fail. The other texts, "True" with its capital included, give
  // the default.
  const Case cases[] = {{"true", false, true}, {"false", true, false}, {"1", true, true},
                        {"1", false, false},   {"True", false, false}, {"", true, true}};
  for (const Case& c : cases) {
    PlayerPrefsFile::SetString("b", c.value);
    EXPECT_EQ(PlayerPrefsFile::GetBool("b", c.defaultValue), c.expected) << c.value;
  }
  EXPECT_TRUE(PlayerPrefsFile::GetBool("missing", true));
}

TEST_F(SaveStoreTest, VectorsByPartCount) {
  const engine::Vector3 def3{9, 9, 9};
  // Two parts are too few for a Vector3, which falls back to the default, yet they fill a Vector2.
  PlayerPrefsFile::SetString("v", "1_2");
  EXPECT_EQ(PlayerPrefsFile::GetVector3("v", def3), def3);
  EXPECT_EQ(PlayerPrefsFile::GetVector2("v", {}), (engine::Vector2{1, 2}));
  // With the right number of parts, one that does not parse becomes 0 and its neighbours are kept.
  PlayerPrefsFile::SetString("v", "1_x_3");
  EXPECT_EQ(PlayerPrefsFile::GetVector3("v", def3), (engine::Vector3{1, 0, 3}));
  PlayerPrefsFile::SetString("v", "");
  EXPECT_EQ(PlayerPrefsFile::GetVector3("v", def3), def3);
  EXPECT_EQ(PlayerPrefsFile::GetVector3("missing", def3), def3);
  // 300000 is written in plain digits and 0.1f in its short form, and the text reads back to equal
  // floats.
  PlayerPrefsFile::SetVector3("w", {-1.25f, 0.1f, 300000.0f});
  EXPECT_EQ(PlayerPrefsFile::GetString("w"), "-1.25_0.1_300000");
  EXPECT_EQ(PlayerPrefsFile::GetVector3("w"), (engine::Vector3{-1.25f, 0.1f, 300000.0f}));
}

TEST_F(SaveStoreTest, MissingStoredTextStartsEmptyWithItsLogLine) {
  // Capturing starts before GetInt, because that first read triggers the load that logs.
  engine::LogCapture log;
  EXPECT_EQ(PlayerPrefsFile::GetInt("anything", 3), 3);
  EXPECT_TRUE(log.Contains("未找到Cache"));
  EXPECT_TRUE(PlayerPrefsFile::isLoaded);
}

TEST_F(SaveStoreTest, MalformedPiecesLeaveTheirSlotFreeAndOthersKeepTheirPositions) {
  // Split at ";" the pieces are, from 0: a:1, broken, c:3, x:y:z, an empty one, d:4. A piece's
  // number is its slot, so d lands in slot 5 although just two good entries precede it.
  StoreText("a:1;broken;c:3;x:y:z;;d:4;");
  // This read loads the text; Slot looks straight into the table and would not load it.
  ASSERT_TRUE(PlayerPrefsFile::HasKey("a"));
  EXPECT_TRUE(Slot(1).IsEmpty());
  EXPECT_EQ(Slot(2).name, "c");
  EXPECT_TRUE(Slot(3).IsEmpty());
  EXPECT_TRUE(Slot(4).IsEmpty());
  EXPECT_EQ(Slot(5).name, "d");
  EXPECT_EQ(PlayerPrefsFile::GetInt("d", 0), 4);
}

TEST_F(SaveStoreTest, OverLongTextsKeepTheFirst200PiecesAndWarn) {
  const char* kWarning = "Exceeded maximum number of lines that can fit in ParametrFile.variables array";
  auto textOf = [](int entries) {
    std::string t;
    for (int i = 0; i < entries; ++i) t += "k" + std::to_string(i) + ":" + std::to_string(i) + ";";
    return t;
  };
  struct Case {
    int entries;
    bool warns;
  };
  // The trailing ";" makes one more piece than entries, so 199 entries already reach 200 pieces.
  for (Case c : {Case{198, false}, Case{199, true}, Case{250, true}}) {
    StoreText(textOf(c.entries));
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefsFile::GetInt("k0", -1), 0);
    EXPECT_EQ(log.Contains(kWarning), c.warns) << c.entries;
    // k199 is the 200th piece, so of the three texts just the one with 250 entries holds it; k200
    // is cut off there.
    EXPECT_EQ(PlayerPrefsFile::HasKey("k199"), c.entries >= 200) << c.entries;
    EXPECT_FALSE(PlayerPrefsFile::HasKey("k200"));
  }
}

TEST_F(SaveStoreTest, SeparatorsInNamesAndValuesSurviveARestart) {
  // The literal "%3A" would come back as ":" if "%" itself were not escaped; it is stored as
  // "%253A".
  const std::pair<std::string, std::string> entries[] = {
      {"zombies_version", "0.1.0;0.2.0"}, {"resultLater.addonStringInfo", "versions: 0.1.0,mode: rooms,time: 1 min. ,"},
      {"blockedDoors", "door1;door2;"},   {"odd:name;%", "100%; 50%3A literally: %25"},
      {"utf8", "金币:1234 Загрузка..."},  {"empty", ""},
  };
  for (auto& [k, v] : entries) PlayerPrefsFile::SetString(k, v);
  Restart();
  for (auto& [k, v] : entries) EXPECT_EQ(PlayerPrefsFile::GetString(k, "<missing>"), v) << k;
  // The name's colon has to be stored as "%3A", or the loader would split the name there.
  EXPECT_EQ(PlayerPrefsFile::BuildText().find("odd:"), std::string::npos);
}

TEST_F(SaveStoreTest, TextsWrittenWithoutEscapesLoadAsBefore) {
  // A "%" that does not begin a full escape stays as it is, so "3%2" is not cut short.
  StoreText("money:25;tip:50%;rate:100% done;ratio:3%2;");
  EXPECT_EQ(PlayerPrefsFile::GetInt("money", 0), 25);
  EXPECT_EQ(PlayerPrefsFile::GetString("tip"), "50%");
  EXPECT_EQ(PlayerPrefsFile::GetString("rate"), "100% done");
  EXPECT_EQ(PlayerPrefsFile::GetString("ratio"), "3%2");
}

// Decimal commas, as a device locale could give them.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(SaveStoreTest, FloatsIgnoreTheDeviceLocale) {
  // The new locale takes over the facet and deletes it, so no matching delete is needed.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  PlayerPrefsFile::SetFloat("f", 1.25f);
  PlayerPrefsFile::SetFloat("g", 0.1f);
  std::string written = PlayerPrefsFile::GetString("f");
  std::string small = PlayerPrefsFile::GetString("g");
  // Restored before the checks, so that nothing after this line runs with the comma locale.
  std::locale::global(previous);
  EXPECT_EQ(written, "1.25");
  EXPECT_EQ(small, "0.1");
  PlayerPrefsFile::SetString("h", "2,5");
  EXPECT_FLOAT_EQ(PlayerPrefsFile::GetFloat("h", 0), 2.5f);
}

TEST_F(SaveStoreTest, SaveWritesTheTextAndLogs) {
  PlayerPrefsFile::SetInt("money", 25);
  engine::LogCapture log;
  EXPECT_TRUE(PlayerPrefsFile::Save());
  EXPECT_TRUE(log.Contains("储存文件！"));
  EXPECT_EQ(engine::Prefs::GetString("cache"), "money:25;");
}

TEST(SaveStoreFailure, SaveIsFalseWhenTheDataFolderCannotBeWritten) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Makes the folder at `folder` unwritable in its own way; false when this user cannot be kept out.
    std::function<bool(const fs::path& folder)> block;
  };
  const Case cases[] = {
      {"a file where the folder should be",
       [](const fs::path& folder) {
         std::ofstream(folder) << "x";
         return true;
       }},
      {"the temporary file's name taken by a folder",
       [](const fs::path& folder) {
         // The inner folder keeps prefs.dat.tmp from being empty, so a plain remove or rename
         // cannot clear it away.
         fs::create_directories(folder / "prefs.dat.tmp" / "inside");
         return true;
       }},
      {"a read-only folder",
       [](const fs::path& folder) {
         fs::create_directories(folder);
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         return geteuid() != 0;  // root writes through permissions
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDataDir dir;
    const fs::path folder = dir.path() / "data";
    if (!c.block(folder)) continue;
    // Set before the engine is built, so that this case's engine works on the blocked folder.
    setenv("THREEFOLD_DATA_DIR", folder.c_str(), 1);
    PlayerPrefsFile::ResetStatics();
    {
      // The inner scope destroys the engine before the statics are reset and the permissions
      // return.
      engine::Engine eng;
      PlayerPrefsFile::SetInt("money", 25);
      engine::LogCapture log;
      EXPECT_FALSE(PlayerPrefsFile::Save());
      EXPECT_TRUE(log.Contains("could not be written"));
    }
    PlayerPrefsFile::ResetStatics();
    std::error_code ec;  // so the temporary folder can go
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  }
}

}  // namespace
}  // namespace game
