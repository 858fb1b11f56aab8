// Sharing the screen: a PNG in the data folder, handed to the share sheet as "image/png",
// overwritten by the next share and deleted when the scene goes.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "online/share_image.h"
#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/host/share_sheet.h"
#include "platform/ui/button.h"
#include "score_fixture.h"

namespace game::testing {
namespace {

// Shares the screen twice and then leaves the scene, watching the file on disk and the requests
// that the share sheet collects. A press merely asks for the picture; the next frame writes the
// file and hands it over. LC_ALL is set to English for the test, because the shared text is
// compared with its English wording.
class Share : public ScoreScene {
 protected:
  Share() { setenv("LC_ALL", "en_US.UTF-8", 1); }
  ~Share() override { unsetenv("LC_ALL"); }
};

TEST_F(Share, WritesARgbPngHandsItOverAsImagePngAndDeletesItWithTheScene) {
  Load(content::kScoreSubmitScene);
  engine::LogCapture log;
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::persistentDataPath()) / ShareImage::kFileName;
  // A file left by an earlier run would spoil the check that a press alone writes nothing.
  std::filesystem::remove(file);
  engine::ShareSheet* sheet = engine::ShareSheet::Current();
  ASSERT_NE(sheet, nullptr);
  for (int i = 1; i <= 2; ++i) {
    Find<engine::Button>("Share")->Press();
    // In the second round the first picture still exists, so its absence can be checked just once.
    if (i == 1) {
      EXPECT_FALSE(std::filesystem::exists(file)) << "the picture waits for the end of the frame";
    }
    Frames(1);
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(sheet->requests().size(), static_cast<size_t>(i));
  }
  EXPECT_EQ(log.Count("SHARE"), 2);
  const engine::ShareRequest& r = sheet->requests().back();
  EXPECT_EQ(r.action, "ACTION_SEND");
  EXPECT_EQ(r.mimeType, "image/png");
  EXPECT_EQ(r.streamUri, "file://" + file.string());
  EXPECT_EQ(r.text, "My score in the zombie house");
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  // Three bytes per pixel mean RGB without an alpha channel.
  EXPECT_EQ(png->format->BytesPerPixel, 3);
  SDL_FreeSurface(png);

  Load(content::kScoreTablesScene);
  EXPECT_FALSE(std::filesystem::exists(file)) << "leaving the scene removes the file";
}

}  // namespace
}  // namespace game::testing
