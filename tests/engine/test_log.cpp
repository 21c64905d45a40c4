/*
 * Checks what reaches the game's log file: the order and exact text of entries, the length limit
 * and the effect of reopening. The log objects share one stream, which LogFile::reopen replaces,
 * so logText() shows the entries of different modules together.
 */
#include <string>

#include "engine/LogFile.h"
#include "support/GameFolderTest.h"

class LogFileTest : public GameFolderTest {};

TEST_F(LogFileTest, EntriesAreWrittenExactlyInCallOrderAcrossModules) {
  gEngineLog.print("\nStarting Korvane");
  gShellLog.print("\nUEngine::Init() - %d levels in game.", 3);
  gDeviceLog.write("\n[kvne2] - endFrame() - failed : 100% BitBlt");  // verbatim, no format
  gLevelLog.print("%s", "\nUGameLevelManager::LoadLevel() - level loaded.");
  EXPECT_EQ(logText(),
            "\nStarting Korvane"
            "\nUEngine::Init() - 3 levels in game."
            "\n[kvne2] - endFrame() - failed : 100% BitBlt"
            "\nUGameLevelManager::LoadLevel() - level loaded.");
}

TEST_F(LogFileTest, EntryLongerThan1023CharactersIsCut) {
  const std::string longText(1500, 'x');
  gEngineLog.print("%s", longText.c_str());
  gEngineLog.write("\n");
  gEngineLog.write(longText.c_str());
  gEngineLog.print("\nend");
  // Both print and write cut 1500 characters to 1023, and each call is cut by itself, so the short
  // entries after them arrive whole.
  EXPECT_EQ(logText(), std::string(1023, 'x') + "\n" + std::string(1023, 'x') + "\nend");
}

TEST_F(LogFileTest, ReopeningTruncatesThePreviousRun) {
  gEngineLog.print("\nfirst run");
  LogFile::reopen("Korvane.log");
  gEngineLog.print("\nsecond run");
  EXPECT_EQ(logText(), "\nsecond run");
}

TEST_F(LogFileTest, NoStreamDropsEntriesQuietly) {
  // The failed open must leave later calls harmless, and a further reopen must bring logging back.
  LogFile::reopen("no-such-folder/Korvane.log");  // cannot be opened
  gEngineLog.print("\nlost %d", 1);
  gEngineLog.write("\nlost");
  LogFile::reopen("Korvane.log");
  gEngineLog.print("\nkept");
  EXPECT_EQ(logText(), "\nkept");
}
