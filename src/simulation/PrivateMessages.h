// The private messages of a running level. addPrivateMessage and the two
// tick steps (messageDisplayStep, messageDeliveryStep) are members of
// UGameLevelManager; the two steps of the level screen are here.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "world/WorldRecords.h"

class UGameLevelManager;

// What a level start keeps: paging clicks are taken at most once per 10 ms
// of the game clock, whatever the level.
struct MessagePagingKept {
  int32_t lastPageClickMs = 0;  // game clock of the last accepted paging click
};

// The fields declared here start every level at the values written here.
struct MessagePagingState : MessagePagingKept {
  int32_t inboxFullLogged = 0;  // the inbox-full line was written in this level
  // The text of the message on display, as read from its file: read again
  // when another message comes on display or a level starts (the pm folder
  // is level content). A file that cannot be read is tried every frame,
  // but logged once per level for each inbox slot: a missing file would
  // otherwise write a line every frame for as long as it is shown.
  std::string shownPath, shownText;
  std::bitset<kMaxInbox> unreadableLogged;
  void levelStart();
};
extern MessagePagingState gMessagePaging;

void resetMessagePaging();  // construction values

// Render: delivers "msg_hacked.pm" of every hacked host and "msg_trashed.pm"
// of every host without files, when the host folder has them.
void deliverHostMessages(UGameLevelManager& level);

// Render, before the windows are drawn: a left click on the two arrows under
// the message window pages backwards or forwards, at most once per 10 ms.
void pageMessages(UGameLevelManager& level, int32_t x, int32_t y, int leftClick);
