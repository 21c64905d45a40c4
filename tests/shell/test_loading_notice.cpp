// The loading notice of a level load: shown at once, and drawn again with a
// bar of how far the load has come when the load takes more than a moment.
#include <memory>
#include <vector>

#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "shell/ResultScreens.h"
#include "support/GameFolderTest.h"
#include "world/UGameLevelManager.h"

namespace {

class LoadingNoticeTest : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    device = std::make_unique<RenderDevice>();
    device->initDevice(800, 600);
    notice.device = device.get();
  }
  void TearDown() override {
    device.reset();
    GameFolderTest::TearDown();
  }
  // Pixels of the bar's inside that are lit in the last presented frame.
  static int barPixels() {
    int lit = 0;
    for (int x = 12; x < 262; ++x) lit += headless::lastFramePixel(x, 412) != 0;
    return lit;
  }
  std::unique_ptr<RenderDevice> device;
  LoadingNotice notice;
};

void recordProgress(void* user, int32_t permille) { static_cast<std::vector<int>*>(user)->push_back(permille); }

}  // namespace

TEST_F(LoadingNoticeTest, ALongLoadShowsHowFarItHasCome) {
  showLoadingNotice(notice);
  const int presented = headless::presentCount();
  EXPECT_EQ(barPixels(), 0);
  showLoadingProgress(notice, 300);  // a quick load shows the notice only
  EXPECT_EQ(headless::presentCount(), presented);

  advanceClock(LoadingNotice::kMomentMs);
  showLoadingProgress(notice, 500);
  EXPECT_EQ(headless::presentCount(), presented + 1);
  EXPECT_NEAR(barPixels(), 125, 3);
  advanceClock(LoadingNotice::kRedrawMs - 1);
  showLoadingProgress(notice, 600);  // not drawn again so soon
  EXPECT_EQ(headless::presentCount(), presented + 1);
  advanceClock(1);
  showLoadingProgress(notice, 1000);
  EXPECT_EQ(headless::presentCount(), presented + 2);
  EXPECT_NEAR(barPixels(), 250, 3);
  EXPECT_EQ(notice.drawn, 3);
}

TEST_F(LoadingNoticeTest, ALevelLoadReportsItsProgressUpToTheEnd) {
  writeFile("kvn-mission/lvl/targetlist.txt", "4\n1 a\n1 b\n1 c\n1 d\n");
  for (const char* host : {"a", "b", "c", "d"})
    writeFile(std::string("kvn-mission/lvl/") + host + "/system.def", "NORMAL guest 0 0 10 0 0\n");
  UGameLevelManager manager(device.get(), nullptr);
  std::vector<int> reported;
  manager.loadProgress = {recordProgress, &reported};
  manager.LoadLevel("lvl");
  const std::vector<int> expected = {250, 375, 500, 625, 750, 875, 1000};
  EXPECT_EQ(reported, expected);
}
