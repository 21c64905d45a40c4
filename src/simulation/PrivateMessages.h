// The private messages of a running level. addPrivateMessage and the two
// tick steps (messageDisplayStep, messageDeliveryStep) are members of
// UGameLevelManager; the two steps of the level screen are here.
#pragma once

#include <cstdint>

struct LevelSession;
class UGameLevelManager;

// Render: delivers "msg_hacked.pm" of every hacked host and "msg_trashed.pm"
// of every host without files, when the host folder has them.
void deliverHostMessages(LevelSession& session, UGameLevelManager& level);

// Render, before the windows are drawn: a left click on the two arrows under
// the message window pages backwards or forwards, at most once per 10 ms.
void pageMessages(LevelSession& session, UGameLevelManager& level, int32_t x, int32_t y, int leftClick);
