// The file commands on localhost and on a connected host, played as typed
// sessions and compared with the expected console transcripts.
#include <gtest/gtest.h>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "support/LevelSessionTest.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

class FileCommands : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    startFixtureLevel("filelab");
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The clear keeps the
  // connect output out of the transcripts that follow.
  void connectToBank() {
    typeLine("connect bank");
    ASSERT_EQ(session.level.console.connected, 1);
    clearConsole();
  }
};

TEST_F(FileCommands, LocalhostSession) {
  typeLines({"ls", "recv memo.txt", "recv memo.txt", "recv nothere.txt", "lslocal", "cat memo.txt",
             "catlocal memo.txt", "cat", "catlocal", "recv photo.kvml", "cat photo.kvml", "catlocal photo.kvml"});
  expectTranscript("localhost_session", consoleLines());

  // Two received copies: both are local files of size 100 with the
  // repository's path.
  ASSERT_EQ(level->localFileCount, 3);
  EXPECT_STREQ(level->localFiles[1].name, "memo.txt");
  EXPECT_EQ(level->localFiles[1].size, 100);
  EXPECT_STREQ(level->localFiles[1].path, "kvn-mission/filelab/file.repository/memo.txt");
  EXPECT_NE(logText().find("\nreceive - kvn-mission/filelab/file.repository/nothere.txt"), std::string::npos);
  EXPECT_EQ(session.level.console.currentCommand, 0);
}

TEST_F(FileCommands, LocalhostDeleteAndRehash) {
  typeLines({"recv memo.txt", "recv photo.kvml", "recv memo.txt"});
  clearConsole();
  // del memo.txt takes one of the three files, so it is rehash that brings the count to 0.
  // download and upload are typed with no connection open.
  typeLines({"del", "del nothere", "del memo.txt", "lslocal", "download readme.txt", "upload memo.txt", "rehash",
             "ls"});
  expectTranscript("localhost_delete_rehash", consoleLines());
  EXPECT_EQ(level->localFileCount, 0);
  EXPECT_EQ(level->commandLine.fileWords.count, 0);
}

// The files stand as memo, photo, memo. Taking out the later copy leaves memo, photo; taking out
// the first would leave photo, memo, so the order tells which one went.
TEST_F(FileCommands, DeleteRemovesTheLastLocalCopy) {
  typeLines({"recv memo.txt", "recv photo.kvml", "recv memo.txt", "del memo.txt"});
  ASSERT_EQ(level->localFileCount, 2);
  EXPECT_STREQ(level->localFiles[0].name, "memo.txt");
  EXPECT_STREQ(level->localFiles[1].name, "photo.kvml");
}

TEST_F(FileCommands, RecvRefusesPathsOutOfTheRepository) {
  // Each of these would name a real file outside the level's repository.
  for (const char* name : {"../level.ini", "..\\level.ini", "../../filelab/level.ini", "/etc/hostname", ".."}) {
    SCOPED_TRACE(name);
    // The console is emptied for each name, or the failure line of an earlier round would satisfy
    // the search.
    clearConsole();
    typeLine(std::string("recv ") + name);
    EXPECT_NE(consoleLines().find("\n[.. failed!] - no incoming file!"), std::string::npos) << consoleLines();
    EXPECT_EQ(level->localFileCount, 0);
  }
}

TEST_F(FileCommands, RecvWithFiftyFilesStoresNothing) {
  // One name fills the list, since copies are allowed; the 51st is then turned away with the count
  // still at 50.
  for (int i = 0; i < 50; ++i) typeLine("recv memo.txt");
  ASSERT_EQ(level->localFileCount, 50);
  clearConsole();
  typeLine("recv memo.txt");
  expectTranscript("recv_no_free_space", consoleLines());
  EXPECT_EQ(level->localFileCount, 50);
}

TEST_F(FileCommands, ConnectedSession) {
  // memo.txt exists only on the player's side, so download memo.txt names a file the host lacks,
  // and no job is left at the end.
  typeLine("recv memo.txt");
  connectToBank();
  typeLines({"ls", "cat readme.txt", "view report.kvml.txt", "cat", "cat nothere", "del", "download memo.txt",
             "download", "play readme.txt", "play", "play nothere", "dir", "recv photo.kvml"});
  expectTranscript("connected_session", consoleLines());
  EXPECT_EQ(session.level.console.currentCommand, 0);
  EXPECT_EQ(session.level.downloadJob.remaining, kNoJob);
}

TEST_F(FileCommands, DownloadUploadAndDeleteOnTheHost) {
  typeLines({"recv memo.txt", "recv memo.txt"});
  connectToBank();
  typeLine("dl readme.txt");
  EXPECT_EQ(session.level.console.currentCommand, CMD_DOWNLOAD);
  EXPECT_EQ(session.level.downloadJob.size, 21);  // the file's size in bytes shows as Mb
  EXPECT_EQ(session.level.downloadJob.rate, 50);
  EXPECT_STREQ(level->transferWindow->rowText(1), "Downloading readme.txt");
  // 21 at 50 a second takes 0.42 seconds, so a frame after 1000 ms completes the download. The
  // upload below would be refused while the download still ran.
  screenFrameAfter(1000);
  ASSERT_EQ(level->localFileCount, 3);
  EXPECT_STREQ(level->localFiles[2].name, "readme.txt");

  typeLine("ul memo.txt");
  EXPECT_EQ(session.level.console.currentCommand, CMD_UPLOAD);
  EXPECT_EQ(session.level.uploadJob.file, 1);  // the later of the two copies
  EXPECT_STREQ(level->transferWindow->rowText(1), "uploading memo.txt");
  screenFrameAfter(3000);
  const gvTargetHost& bank = level->hosts[0];
  ASSERT_EQ(bank.fileCount, 4);
  EXPECT_STREQ(bank.files[3].name, "memo.txt");

  clearConsole();
  typeLines({"del readme.txt", "ls"});
  expectTranscript("connected_delete", consoleLines());
  // The host is left with map.kvml, report.kvml.txt and memo.txt, the player with memo.txt twice
  // and readme.txt. The 4 below counts distinct names, so a name on both sides is offered once.
  EXPECT_EQ(bank.findFile("readme.txt"), -1);
  // The host's and the player's files are offered for completion.
  EXPECT_EQ(level->commandLine.fileWords.count, 4);
}

TEST_F(FileCommands, PlayPlacesTheWindowByWhereTheFileIs) {
  connectToBank();
  typeLine("play map.kvml");
  EXPECT_EQ(session.level.console.playWindowOpen, 1);
  EXPECT_EQ(level->playWindow->x, 5);
  EXPECT_EQ(level->playWindow->y, 335);
  EXPECT_EQ(level->playWindow->width, 560);
  EXPECT_EQ(level->playWindow->height, 260);
  // While the picture shows, typed keys are dropped; Esc closes it.
  pushKey('L');
  screenFrame();
  EXPECT_EQ(level->commandLine.lineLength, 0);
  // Has to come before the next typed line, whose keys would be dropped as well.
  pressEscape();
  EXPECT_EQ(session.level.console.playWindowOpen, 0);

  typeLine("logout");
  // Needed for the second half: with no connection, play looks among the local files, and the
  // window opens at 10, 330 instead of 5, 335.
  typeLine("recv photo.kvml");
  typeLine("play photo.kvml");
  EXPECT_EQ(session.level.console.playWindowOpen, 1);
  EXPECT_EQ(level->playWindow->x, 10);
  EXPECT_EQ(level->playWindow->y, 330);
  EXPECT_NE(consoleLines().find("\n> play://[photo.kvml]"), std::string::npos);
}

TEST_F(FileCommands, ALevelThatEndsWhileAPictureShowsLeavesTheNextLevelTyping) {
  connectToBank();
  typeLine("play map.kvml");
  ASSERT_EQ(session.level.console.playWindowOpen, 1);
  // Traced (or the level's 20 seconds up) with the picture on screen; the
  // next level starts.
  loadInstalledLevel("filelab");
  // A flag left over from the old level would make the new one drop the L below, as the picture
  // did in the test above.
  EXPECT_EQ(session.level.console.playWindowOpen, 0);
  pushKey('L');
  screenFrame();
  EXPECT_EQ(level->commandLine.lineLength, 1);
}

TEST_F(FileCommands, DeletingTheLastHostFileLeavesItEmpty) {
  connectToBank();
  // These three are the host's whole list; with none left, ls still prints its heading, with a
  // count of 0.
  typeLines({"del readme.txt", "del map.kvml", "del report.kvml.txt"});
  EXPECT_EQ(level->hosts[0].fileCount, 0);
  clearConsole();
  typeLine("ls");
  EXPECT_NE(consoleLines().find("\n> listing 0 file(s) on bank : \n"), std::string::npos) << consoleLines();
}

TEST_F(FileCommands, RehashOnHosts) {
  typeLine("connect plaza");
  clearConsole();
  typeLine("rehash");
  EXPECT_NE(consoleLines().find("\n> error : can't rehash public hosts!"), std::string::npos);
  EXPECT_EQ(level->hosts[2].fileCount, 1);
  // memo.txt is received between the two connections so that the player owns a file the rehash of
  // bank must leave alone.
  typeLines({"logout", "recv memo.txt", "connect bank"});
  clearConsole();
  typeLine("rehash");
  EXPECT_NE(consoleLines().find("\n> bank rehashed!"), std::string::npos);
  EXPECT_EQ(level->hosts[0].fileCount, 0);
  // Only the player's own file is left to complete.
  ASSERT_EQ(level->commandLine.fileWords.count, 1);
  EXPECT_STREQ(level->commandLine.fileWords.words[0], "memo.txt");
}
