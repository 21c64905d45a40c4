// The sounds of the game, synthesised from oscillators, envelopes and noise:
// the effects of the level screen and the menu, the music (menu, pause and
// the level playlist) and the sound messages that levels send.
#pragma once

#include <string>
#include <vector>

constexpr int kSampleRate = 22050;

bool makeEffects(const std::string& game);
bool makeMusic(const std::string& game);
// A sound message of a level, chosen by its file name.
bool makeSoundMessage(const std::string& path, const std::string& name);
