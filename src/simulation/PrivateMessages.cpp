#include "simulation/PrivateMessages.h"

#include <cstdio>
#include <cstring>

#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "sound/gvSound.h"
#include "world/DataPaths.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

bool isSoundMessage(const char* path) {
  const size_t length = std::strlen(path);
  return length >= 4 && std::strcmp(path + length - 4, ".wav") == 0;
}

bool inboxHolds(const UGameLevelManager& level, const char* path) {
  for (int32_t i = 0; i < level.inboxCount; ++i) {
    if (std::strcmp(level.inbox[i].path, path) == 0) return true;
  }
  return false;
}

bool localFileNamed(const UGameLevelManager& level, const char* name) {
  for (int32_t i = 0; i < level.localFileCount; ++i) {
    if (std::strcmp(level.localFiles[i].name, name) == 0) return true;
  }
  return false;
}

// Delivers the message file of a host folder, when it exists. The folder
// is tested once per level; once the message is in the inbox nothing more
// is to be done.
void deliverHostFile(LevelSession& session, UGameLevelManager& level, const char* host, const char* file, uint8_t& state) {
  if (state == gvTargetHost::MESSAGE_NONE || state == gvTargetHost::MESSAGE_IN_INBOX) return;
  PrivateMessage message;
  const int written = std::snprintf(message.path, sizeof message.path, "%s", hostFilePath(host, file));
  if (written <= 0 || static_cast<size_t>(written) >= sizeof message.path) {
    state = gvTargetHost::MESSAGE_NONE;
    return;
  }
  if (state == gvTargetHost::MESSAGE_UNKNOWN && !inboxHolds(level, message.path)) {
    state = levelFileUsable(message.path) ? gvTargetHost::MESSAGE_WAITING : gvTargetHost::MESSAGE_NONE;
    if (state == gvTargetHost::MESSAGE_NONE) return;
  }
  // Waiting (or found in the inbox just now): a full inbox takes it later.
  level.addPrivateMessage(session, message);
  if (message.received) state = gvTargetHost::MESSAGE_IN_INBOX;
}

}  // namespace

void UGameLevelManager::addPrivateMessage(LevelSession& session, PrivateMessage& message) {
  if (message.delivered == 1) return;
  if (isSoundMessage(message.path)) {
    gLevelLog.print("\nUGameLevelManager::addPrivateMessage() - playing sfx : %s", message.path);
    if (gSettings.sfxOn && sound != nullptr) {
      sound->stopChannel(0);
      sound->playSoundFile(0, message.path, 0);
    }
    message.delivered = 1;
    return;
  }
  if (inboxHolds(*this, message.path)) {
    message.received = 1;
    return;
  }
  if (inboxCount >= kMaxInbox) {
    // A full inbox keeps its messages; say so once per level, not every frame.
    if (session.level.paging.inboxFullLogged == 0) {
      gLevelLog.print("\nUGameLevelManager::addPrivateMessage() - inbox full, message not stored : %s",
                      message.path);
      session.level.paging.inboxFullLogged = 1;
    }
    return;
  }
  session.level.paging.inboxFullLogged = 0;
  inbox[inboxCount] = message;
  message.received = 1;
  inboxCurrent = inboxCount;
  ++inboxCount;
  if (gSettings.sfxOn && sound != nullptr) sound->playSoundFile(1, kSoundNewMessage, 0);
}

void UGameLevelManager::messageDisplayStep(LevelSession& session) {
  UGameLevelManager& level = *this;
  level.messageCounterWindow->print("\rMessage %d [%d total]", level.inboxCurrent + 1, level.inboxCount);
  if (level.inboxCurrent >= 0 && level.inboxCurrent < level.inboxCount) {
    const char* path = level.inbox[level.inboxCurrent].path;
    MessagePagingState& shown = session.level.paging;
    if (shown.shownPath != path) {
      if (!gvWindow::readDisplayText(path, shown.shownText)) {
        shown.shownPath.clear();
        const size_t slot = static_cast<size_t>(level.inboxCurrent);
        if (shown.unreadableLogged[slot]) {
          level.messageWindow->clear();
        } else {
          level.messageWindow->displayFile(path, 1);  // empty, and the failure logged
          shown.unreadableLogged[slot] = true;
        }
        return;
      }
      shown.shownPath = path;
    }
    level.messageWindow->clear();
    level.messageWindow->write(shown.shownText.c_str());
  }
}

// Every due message of the timed, upload, delete and player-file tables, in
// that order, goes to addPrivateMessage in every frame it is due; repeats
// change nothing. A settled record (a sound message played, a text message
// in the inbox) can change nothing more, so it is passed over without its
// host and file look-ups; hosts are looked up from the last answer first.
void UGameLevelManager::messageDeliveryStep(LevelSession& session) {
  UGameLevelManager& level = *this;
  const auto settled = [](const PrivateMessage& message) { return message.delivered == 1 || message.received == 1; };
  for (int32_t i = 0; i < level.timedMessageCount; ++i) {
    PrivateMessage& message = level.timedMessages[i];
    if (settled(message)) continue;
    const int64_t due = static_cast<int64_t>(message.minutes) * 60 + message.seconds;
    if (due < session.level.tick.levelSeconds) level.addPrivateMessage(session, message);
  }
  for (int32_t i = 0; i < level.uploadMessageCount; ++i) {
    PrivateMessage& message = level.uploadMessages[i];
    if (settled(message)) continue;
    const int32_t host = level.FindHost(message.hostName, message.hostIndex);
    if (host < 0) continue;
    if (level.hosts[host].findFile(message.fileName) >= 0) level.addPrivateMessage(session, message);
  }
  for (int32_t i = 0; i < level.deleteMessageCount; ++i) {
    PrivateMessage& message = level.deleteMessages[i];
    if (settled(message)) continue;
    const int32_t host = level.FindHost(message.hostName, message.hostIndex);
    if (host < 0) continue;
    if (level.hosts[host].findFile(message.fileName) < 0) level.addPrivateMessage(session, message);
  }
  for (int32_t i = 0; i < level.playerFileMessageCount; ++i) {
    PrivateMessage& message = level.playerFileMessages[i];
    if (settled(message)) continue;
    if (localFileNamed(level, message.fileName)) level.addPrivateMessage(session, message);
  }
}

void deliverHostMessages(LevelSession& session, UGameLevelManager& level) {
  for (int32_t i = 0; i < level.hostCount; ++i) {
    gvTargetHost& host = level.hosts[i];
    if (host.isHacked()) deliverHostFile(session, level, host.name, "msg_hacked.pm", host.hackedMessage);
    if (host.fileCount == 0) deliverHostFile(session, level, host.name, "msg_trashed.pm", host.trashedMessage);
  }
}

void pageMessages(LevelSession& session, UGameLevelManager& level, int32_t x, int32_t y, int leftClick) {
  if (!leftClick || level.inboxCount <= 0) return;
  if (getTimeMs() - session.kept.lastPageClickMs <= 10) return;
  const bool onArrowRow = y > 290 && y < 305;
  if (onArrowRow && x > 750 && x < 770) {
    level.inboxCurrent -= 1;
    if (level.inboxCurrent < 0) level.inboxCurrent = level.inboxCount - 1;
    session.kept.lastPageClickMs = getTimeMs();
  } else if (onArrowRow && x > 770 && x < 790) {
    level.inboxCurrent += 1;
    if (level.inboxCurrent >= level.inboxCount) level.inboxCurrent = 0;
    session.kept.lastPageClickMs = getTimeMs();
  }
}
