// The weapon table: the shipped table reads cleanly; bad entries log and fall back.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "player/weapon_table.h"

namespace {

// Both tests pass JSON text to ParseWeaponTable and check the returned table together with what a
// LogCapture recorded. The first reads the text from the game's resources, the second takes small
// inline strings. A capture has to be alive before the parse it watches, so it is declared ahead
// of that call.
TEST(WeaponTable, TheShippedTableHasTenWeaponsWithKnownCartridgesAndNoWarnings) {
  engine::LogCapture log;
  const auto text = engine::Resources::LoadText("weapons/weapons.json");
  ASSERT_TRUE(text);
  const game::WeaponTable t = game::ParseWeaponTable(*text);
  EXPECT_EQ(t.weapons.size(), 10u);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  for (const char* id : {"pistol", "revolver", "smg", "ak12", "shotgun", "double", "sniper", "bow", "flamer", "rpg"})
    EXPECT_NE(t.FindWeapon(id), nullptr) << id;
  // Order in the JSON matters here: the default weapon must stay the first entry.
  EXPECT_EQ(t.weapons.front().id, game::kDefaultWeaponId);
  EXPECT_EQ(t.FindWeapon("shotgun")->reload, game::ReloadKind::Shells);
  EXPECT_EQ(t.FindWeapon("bow")->magazine, 1);
}

TEST(WeaponTable, BadEntriesLogAndTakeDefaults) {
  struct Case {
    const char* text;
    const char* logged;
    // Expected count after parsing. It is 1 even for unreadable text or an empty list, because the
    // table never comes back without a weapon.
    size_t weapons;
  };
  const Case cases[] = {
      {"not json", "not a JSON object", 1},
      {R"({"weapons": []})", "no usable weapon", 1},
      {R"({"cartridges": {"c": {}}, "weapons": [{"cartridge": "c"}]})", "without an id", 1},
      {R"({"cartridges": {"c": {}}, "weapons": [{"id": "a", "cartridge": "x"}]})", "unknown cartridge 'x'", 1},
      {R"({"cartridges": {"c": {}}, "weapons": [{"id": "a", "cartridge": "c"}, {"id": "a", "cartridge": "c"}]})",
       "listed twice", 1},
      {R"({"cartridges": {"c": {"damage": -3}}, "weapons": [{"id": "a", "cartridge": "c"}]})", "'damage'", 1},
      {R"({"cartridges": {"c": {"bullets": 1e300}}, "weapons": [{"id": "a", "cartridge": "c"}]})", "'bullets'", 1},
      {R"({"cartridges": {"c": {}}, "weapons": [{"id": "a", "cartridge": "c", "shotsInMinute": 0}]})",
       "'shotsInMinute'", 1},
      {R"({"cartridges": {"c": {}}, "weapons": [{"id": "a", "cartridge": "c", "reload": "sideways"}]})",
       "no known kind", 1},
      {R"({"cartridges": {"c": {"modeHit": 3}}, "weapons": [{"id": "a", "cartridge": "c", "automat": "yes"}]})",
       "'automat'", 1},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const game::WeaponTable t = game::ParseWeaponTable(c.text);
    EXPECT_EQ(t.weapons.size(), c.weapons) << c.text;
    EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    // Stops the test, since front() below needs an element.
    ASSERT_FALSE(t.weapons.empty());
    // Whatever was wrong in the text, the first weapon must name a cartridge the table holds, even
    // when its entry asked for the unknown 'x'.
    EXPECT_NE(t.FindCartridge(t.weapons.front().cartridge), nullptr);
  }
  // Two bad numbers in one text: damage -3 reads as 2 and shotsInMinute 0 as 300.
  const game::WeaponTable t = game::ParseWeaponTable(
      R"({"cartridges": {"c": {"damage": -3}}, "weapons": [{"id": "a", "cartridge": "c", "shotsInMinute": 0}]})");
  EXPECT_EQ(t.cartridges.front().damage, 2);
  EXPECT_EQ(t.weapons.front().shotsInMinute, 300);
}

}  // namespace
