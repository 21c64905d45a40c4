// The runnable game folder holds every file the program opens by name, each
// picture at the size the game loads it and every sound a wave file the game
// can play; and the shipped campaigns only ask the player to type what the
// console can type, and only show text that fits its window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AssetNames.h"
#include "platform/platform.h"
#include "sound/WaveReader.h"
#include "world/gvTargetHost.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGame = KORVANE_GAME_DIR;

std::vector<std::string> words(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

std::vector<std::string> lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  std::string l;
  while (std::getline(in, l)) out.push_back(l);
  return out;
}

// Width and height from a BMP's headers, after checking that it is an
// uncompressed 24-bit picture whose pixel data the file really holds.
bool bmpSize(const fs::path& file, int* width, int* height, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) { return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24; };
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return *why = "not a BMP", false;
  int32_t w = int32_t(u32(18)), h = int32_t(u32(22));
  uint16_t bits = uint16_t(d[28] | d[29] << 8);
  if (bits != 24 || u32(30) != 0) return *why = "not uncompressed 24-bit", false;
  if (w <= 0 || h == 0) return *why = "bad size", false;
  uint64_t need = u32(10) + uint64_t((w * 3 + 3) & ~3) * uint64_t(h < 0 ? -h : h);
  if (need > d.size()) return *why = "pixel data cut short", false;
  *width = w;
  *height = h < 0 ? -h : h;
  return true;
}

void expectPicture(const fs::path& file, int width, int height) {
  SCOPED_TRACE(file.string());
  int w = 0, h = 0;
  std::string why;
  ASSERT_TRUE(bmpSize(file, &w, &h, &why)) << why;
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);
  std::vector<uint32_t> pixels(size_t(width) * height);
  int error = 0;
  EXPECT_EQ(platform::loadPictureScaled(file.string().c_str(), width, height, pixels.data(), &error), 1) << error;
}

// Seconds of sound in a wave file the game's reader accepts, or -1.
double waveSeconds(const fs::path& file) {
  WaveReader reader;
  if (!reader.open(file.string().c_str())) return -1;
  const WaveFormat* f = reader.format();
  if (!f || f->formatTag != WaveFormat::kTagPcm || f->averageBytesPerSecond == 0) return -1;
  return double(reader.dataSize()) / f->averageBytesPerSecond;
}

// Letters, digits and the punctuation keys the command line turns into characters.
bool typeable(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/')) return false;
  return true;
}

std::vector<fs::path> missions() {
  std::vector<fs::path> out = {kGame / "kvn-mission"};
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kGame / "kvn-mission-extra", ec)) {
    if (e.path().extension() != ".mod") continue;
    std::vector<std::string> mod = lines(e.path());
    if (mod.size() >= 2) out.push_back(kGame / mod[1]);
  }
  return out;
}

std::vector<std::string> levelNames(const fs::path& mission) {
  std::vector<std::string> w = words(mission / "LevelList.txt");
  std::vector<std::string> out;
  if (w.empty()) return out;
  int n = std::stoi(w[0]);
  for (int i = 1; i <= n && i < int(w.size()); ++i) out.push_back(w[i]);
  return out;
}

class GameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kGame / kPictureBlack))
      GTEST_SKIP() << "the game folder has not been generated: " << kGame;
  }
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Every asset of the game's list is in the game folder.
TEST_F(GameFolder, EveryListedAssetWasGenerated) {
  for (const char* name : kAssetNames) EXPECT_TRUE(fs::is_regular_file(kGame / name)) << name;
}

TEST_F(GameFolder, ShellPicturesAndIconsAtTheirSizes) {
  int pictures = 0, icons = 0;
  for (const std::string name : kAssetNames) {
    if (!startsWith(name, "kvn-graphics/")) continue;
    const bool icon = startsWith(name, "kvn-graphics/img-icon-");
    expectPicture(kGame / name, icon ? 64 : 800, icon ? 64 : 600);
    ++(icon ? icons : pictures);
  }
  EXPECT_EQ(pictures, 6);
  EXPECT_EQ(icons, 9);
}

TEST_F(GameFolder, EverySkinHasItsFourPicturesAndTheSettingsNameOne) {
  int skins = 0;
  for (const auto& e : fs::directory_iterator(kGame / "kvn-skin")) {
    if (e.path().extension() != ".skin") continue;
    ++skins;
    expectPicture(e.path() / "skin_background.bmp", 800, 600);
    expectPicture(e.path() / "skin_exit.bmp", 400, 200);
    expectPicture(e.path() / "skin_paused.bmp", 400, 200);
    expectPicture(e.path() / "skin_popup.bmp", 600, 400);
  }
  EXPECT_GE(skins, 3);

  // Korvane.ini: skin, an unused number, the text colour, the mission folder.
  std::vector<std::string> ini = words(kGame / "Korvane.ini");
  ASSERT_EQ(ini.size(), 6u);
  EXPECT_TRUE(fs::is_directory(kGame / "kvn-skin" / ini[0])) << ini[0];
  EXPECT_GT(std::stoi(ini[2]) + std::stoi(ini[3]) + std::stoi(ini[4]), 300) << "text too dark to read";
  EXPECT_TRUE(fs::exists(kGame / ini[5] / "LevelList.txt")) << ini[5];
}

TEST_F(GameFolder, EffectsAndMusicPlay) {
  for (const std::string name : kAssetNames) {
    if (!startsWith(name, "kvn-soundfx/")) continue;
    double s = waveSeconds(kGame / name);
    EXPECT_GT(s, 0.0) << name;
    EXPECT_LT(s, 4.0) << name << " is no short effect";
  }
  EXPECT_GT(waveSeconds(kGame / "kvnze-soundfx" / "menu.wav"), 0.0);

  std::vector<std::string> music = {kMusicMenu, kMusicPaused};
  std::vector<std::string> playlist = words(kGame / kMusicPlaylist);
  ASSERT_FALSE(playlist.empty());
  EXPECT_GE(std::stoi(playlist[0]), 3);
  EXPECT_EQ(int(playlist.size()) - 1, std::stoi(playlist[0]));
  music.insert(music.end(), playlist.begin() + 1, playlist.end());
  for (const std::string& track : music) EXPECT_GE(waveSeconds(kGame / track), 60.0) << track;
  for (const std::string name : kAssetNames) {
    if (!startsWith(name, "kvn-music/") || !endsWith(name, ".wav")) continue;
    EXPECT_GE(waveSeconds(kGame / name), 60.0) << name;
  }
}

TEST_F(GameFolder, HelpTextsAndTheModAreThere) {
  for (const char* name : {"console.txt", "bouncehelp.txt", "quickhelp.txt"})
    EXPECT_FALSE(lines(kGame / "kvn-resources" / name).empty()) << name;
  // the help page goes into the 80-column console: a full row would leave an empty one
  for (const std::string& l : lines(kGame / "kvn-resources" / "console.txt")) EXPECT_LT(l.size(), 80u) << l;

  std::vector<fs::path> m = missions();
  ASSERT_GE(m.size(), 2u) << "no mod in kvn-mission-extra";
  EXPECT_GE(levelNames(m[0]).size(), 8u);
  for (size_t i = 1; i < m.size(); ++i) EXPECT_GE(levelNames(m[i]).size(), 3u) << m[i];
}

// Every level of every campaign: its map, its sound messages, its message
// files, and the names and passwords a player has to type.
TEST_F(GameFolder, LevelsHaveTheirPicturesAndTypeableNames) {
  for (const fs::path& mission : missions()) {
    for (const std::string& level : levelNames(mission)) {
      const fs::path dir = mission / level;
      SCOPED_TRACE(dir.string());
      expectPicture(dir / "targetmap.bmp", 273, 135);

      std::vector<std::string> targets = words(dir / "targetlist.txt");
      ASSERT_FALSE(targets.empty());
      for (size_t i = 2; i < targets.size(); i += 2) {
        const std::string& host = targets[i];
        EXPECT_TRUE(typeable(host)) << host;
        std::vector<std::string> def = words(dir / host / "system.def");
        ASSERT_EQ(def.size(), 7u) << host;
        if (def[1].compare(0, 3, "XEC") == 0) {
          std::vector<char> pw(def[1].begin() + 3, def[1].end());
          pw.push_back(0);
          scramblePassword(pw.data());
          EXPECT_TRUE(typeable(pw.data())) << host << ": the unscrambled password cannot be typed";
        }
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(dir / host / "files", ec))
          EXPECT_TRUE(typeable(f.path().filename().string())) << f.path();
      }
      std::error_code ec;
      for (const auto& f : fs::directory_iterator(dir / "file.repository", ec))
        EXPECT_TRUE(typeable(f.path().filename().string())) << f.path();

      for (const std::string& w : words(dir / "pm_list.txt")) {
        if (w.size() < 4 || (w.compare(w.size() - 3, 3, ".pm") != 0 && w.compare(w.size() - 4, 4, ".wav") != 0)) continue;
        if (w.compare(w.size() - 4, 4, ".wav") == 0) {
          EXPECT_GT(waveSeconds(dir / "pm" / w), 0.0) << w;
          continue;
        }
        // the message window shows 18 rows of 30 columns
        std::vector<std::string> text = lines(dir / "pm" / w);
        EXPECT_FALSE(text.empty()) << w;
        EXPECT_LE(text.size(), 18u) << w;
        for (const std::string& l : text) EXPECT_LE(l.size(), 30u) << w << ": " << l;
      }
      // the briefing popup shows 29 rows of 82 columns
      std::vector<std::string> intro = lines(dir / "levelintro.txt");
      EXPECT_LE(intro.size(), 29u);
      for (const std::string& l : intro) EXPECT_LE(l.size(), 82u) << l;
    }
  }
}

}  // namespace
