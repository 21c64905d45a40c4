/*
 * Runs loadPlaylist on real list files in a temporary folder, then drives track changes through
 * gvSound on top of the headless sound device. What was loaded lives in the global gPlaylist, so
 * the fixture resets it, together with the device, around each case. Which track is on channel 0
 * is told from the size of its data, and what the loader did from the text of the log, which
 * several cases compare whole. Any additional log line from loading therefore shows up as a
 * failure here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetNames.h"
#include "engine/LogFile.h"
#include "platform/headless/headless_sound.h"
#include "sound/SoundClip.h"
#include "sound/WaveReader.h"
#include "sound/gvSound.h"
#include "SoundTestFiles.h"

using namespace soundtest;

namespace {

class PlaylistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::resetSound();
    resetPlaylist();
    logPath = folder.file("Korvane.log");
    LogFile::reopen(logPath.c_str());
    listPath = folder.file(kMusicPlaylist);
  }
  // The log leaves its file here, before the folder member is destroyed after TearDown and deletes
  // the directory.
  void TearDown() override {
    LogFile::reopen(nullptr);
    headless::resetSound();
    resetPlaylist();
  }
  // Flushes first, because readText opens the file on its own and would miss lines still buffered.
  std::string log() {
    LogFile::flush();
    return readText(logPath);
  }
  // Writes tracks with 1..n frames-per-second seconds of sound, so each
  // can be told apart by its data size.
  std::string track(int n) {
    std::string path = folder.file("kvn-music/track" + std::to_string(n) + ".wav");
    // One channel of 8 bits is one byte a frame, so track(3) holds 300 data bytes, the number
    // playingSize returns while it plays.
    writeFile(path, simpleWave(1, 8000, 8, static_cast<size_t>(n) * 100));
    return path;
  }
  // The data size of the clip on channel 0, 0 when empty.
  uint32_t playingSize(gvSound& sound) {
    const SoundChannel* c = sound.channelState(0);
    return c->clip != nullptr ? c->clip->bufferSize() : 0;
  }

  TempFolder folder;
  std::string logPath;
  std::string listPath;
};

}  // namespace

TEST_F(PlaylistTest, ReadsTheCountThenThePathsAndLogsEach) {
  std::string a = track(1), b = track(2), c = track(3);
  // One gap is a newline, the other three spaces: both have to separate entries.
  writeText(listPath, "3\n" + a + "\n" + b + "   " + c + "\n");
  loadPlaylist(listPath.c_str());
  ASSERT_EQ(gPlaylist.count, 3);
  EXPECT_EQ(gPlaylist.trackIndex, 0);
  EXPECT_STREQ(gPlaylist.paths[2], c.c_str());
  EXPECT_STREQ(gPlaylist.names[2], "track3");
  EXPECT_STREQ(currentTrackName(), "track1");
  EXPECT_EQ(log(), "\n Playlist : [0] " + a + "\n Playlist : [1] " + b + "\n Playlist : [2] " + c);
}

// The level screen shows a track by its name, not its path.
TEST(TrackName, IsTheFileNameWithoutFolderOrExtension) {
  // Hyphens and underscores turn into spaces, and only the last dot of the file name starts an
  // extension, so "night.mix.wav" keeps "night.mix". A dot in a folder name, as in "/a/b.c/theme",
  // does not count.
  const std::pair<const char*, const char*> cases[] = {
      {"kvn-music/harbour-rain.wav", "harbour rain"},
      {"kvn-music/glass_house.WAV", "glass house"},
      {"tracevan.wav", "tracevan"},
      {"/a/b.c/theme", "theme"},
      {"kvn-music/.wav", ".wav"},  // a name that starts with its only dot keeps it
      {"kvn-music/", "kvn-music/"},  // no file name: the path as it stands
      {"night.mix.wav", "night.mix"},
  };
  for (const auto& [path, name] : cases) {
    char out[Playlist::kPathLength];
    trackNameOf(path, out, sizeof out);
    EXPECT_STREQ(out, name) << path;
  }
  // Room for four characters and the terminator: "harbour rain" is cut to "harb" and stays a valid
  // string.
  char small[5];
  trackNameOf("kvn-music/harbour-rain.wav", small, sizeof small);
  EXPECT_STREQ(small, "harb");
}

TEST_F(PlaylistTest, NextTrackWrapsAndPlaysOnChannelZeroOnce) {
  std::string a = track(1), b = track(2), c = track(3);
  writeText(listPath, "3 " + a + " " + b + " " + c);
  loadPlaylist(listPath.c_str());
  gvSound sound;
  sound.initSound();

  playCurrentTrack(&sound);
  EXPECT_EQ(playingSize(sound), 100u);
  EXPECT_EQ(sound.channelState(0)->loop, 0);
  // The size is (index + 1) * 100, so the third step, from index 2 back to 0, must give 100 again.
  const uint32_t expected[] = {200, 300, 100, 200};
  const int index[] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) {
    nextTrack(&sound);  // tracks are music: each replaces the one still playing
    EXPECT_EQ(gPlaylist.trackIndex, index[i]);
    EXPECT_EQ(playingSize(sound), expected[i]);
    EXPECT_EQ(sound.isChannelPlaying(0), 1);
  }
}

TEST_F(PlaylistTest, AnEmptyOrMissingPlaylistPlaysNothing) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* logged;
  };
  const Case cases[] = {
      {"count of 0", "0\n", ""},
      {"no file", nullptr, "\nError : failed to load playlist!"},
      {"no count", "kvn-music/a.wav\n", "\n Playlist : no entry count, the playlist is empty"},
      {"negative count", "-3\n", "\n Playlist : no entry count, the playlist is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round needs an empty log and no list left from the round before, or the "no file" case
    // would load the previous text.
    LogFile::reopen(logPath.c_str());
    std::remove(listPath.c_str());
    if (c.text != nullptr) writeText(listPath, c.text);
    loadPlaylist(listPath.c_str());
    EXPECT_EQ(gPlaylist.count, 0);
    EXPECT_EQ(log(), c.logged);

    gvSound sound;
    sound.initSound();
    // Cleared after initSound, so that the count below covers just the three playlist calls.
    headless::clearSoundRequests();
    playCurrentTrack(&sound);
    nextTrack(&sound);
    nextTrack(&sound);
    EXPECT_EQ(gPlaylist.trackIndex, 0);
    EXPECT_EQ(headless::soundRequestCount(), 0);
    EXPECT_EQ(sound.isChannelPlaying(0), 0);
    EXPECT_STREQ(currentTrackName(), "");
  }
}

TEST_F(PlaylistTest, KeepsAtMost32EntriesAndSaysWhatItLeftOut) {
  std::string text = "40\n";
  for (int i = 0; i < 40; ++i) text += "kvn-music/t" + std::to_string(i) + ".wav\n";
  writeText(listPath, text);
  loadPlaylist(listPath.c_str());
  EXPECT_EQ(gPlaylist.count, 32);
  EXPECT_STREQ(gPlaylist.paths[31], "kvn-music/t31.wav");
  std::string logged = log();
  // rfind with position 0 matches only at the start of the text, so the notice has to come before
  // the entries.
  EXPECT_EQ(logged.rfind("\n Playlist : 40 entries listed, only the first 32 are kept", 0), 0u);
  EXPECT_NE(logged.find("\n Playlist : [31] kvn-music/t31.wav"), std::string::npos);
  EXPECT_EQ(logged.find("[32]"), std::string::npos);
}

TEST_F(PlaylistTest, ShortListsAndOverlongPathsKeepWhatIsUsable) {
  // 10 + 1100 + 4 = 1114 characters, over the limit of 1023 named in the log.
  std::string longPath = "kvn-music/" + std::string(1100, 'x') + ".wav";
  writeText(listPath, "4\nkvn-music/a.wav\n" + longPath + "\nkvn-music/b.wav\n");
  loadPlaylist(listPath.c_str());
  ASSERT_EQ(gPlaylist.count, 2);
  EXPECT_STREQ(gPlaylist.paths[0], "kvn-music/a.wav");
  EXPECT_STREQ(gPlaylist.paths[1], "kvn-music/b.wav");
  // Two numberings meet here: "entry 1" is the position in the list file, while [1] is the slot
  // b.wav gets once the long path is dropped. The last line compares the stated 4 with the 3 paths
  // read, the skipped one included, although count is 2.
  EXPECT_EQ(log(),
            "\n Playlist : [0] kvn-music/a.wav"
            "\n Playlist : entry 1 is longer than 1023 characters, skipped"
            "\n Playlist : [1] kvn-music/b.wav"
            "\n Playlist : 4 entries listed, 3 found");
}

TEST_F(PlaylistTest, SilentMusicStopsRetryingWhenNoTrackStarts) {
  std::string a = track(1), b = track(2);
  writeText(listPath, "2\n" + a + "\n" + b + "\n");
  loadPlaylist(listPath.c_str());
  // Taken away before initSound, so the sound object comes up without a device and no start can
  // succeed.
  headless::setSoundDeviceAvailable(0);
  gvSound sound;
  sound.initSound();

  autoNextTrack(&sound);  // every entry fails once, then it gives up
  const std::string failed = log();
  EXPECT_NE(failed.find("no track of the playlist plays"), std::string::npos);
  // A further attempt would log its failure again, so an unchanged log after 20 calls shows that
  // none was made.
  for (int frame = 0; frame < 20; ++frame) autoNextTrack(&sound);
  EXPECT_EQ(log(), failed);

  headless::setSoundDeviceAvailable(1);  // the player asks for music again
  gvSound working;
  working.initSound();
  nextTrack(&working);
  EXPECT_EQ(working.isChannelPlaying(0), 1);
  // Frees the channel, so that autoNextTrack has a reason to start a track. That it does shows the
  // successful nextTrack lifted the earlier giving up.
  working.stopChannel(0);
  autoNextTrack(&working);  // tries again after a start the player asked for
  EXPECT_EQ(working.isChannelPlaying(0), 1);
}
