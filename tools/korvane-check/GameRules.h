// What the checker asks the game itself: which names the console can type,
// the best software the store sells, and whether a crack or a decryption
// beats its trace countdown. Each answer comes from running the game's own
// command line, store and timed jobs on the headless clock, so the checker
// never drifts from the rules it checks.
#pragma once

#include <string>

class UGameLevelManager;
class WordList;

namespace check {

enum class Typing { Ok, TooLong, Untypeable };

// Whether the player can enter the line "command name" with the keys the
// keyboard gives and Tab completion, as the game's command line takes them:
// the level's keywords and listed hosts, and files (may be null) as the
// file completion list. *badChar gets the first character that
// neither a key nor Tab could give.
Typing canType(const UGameLevelManager& level, const char* command, const std::string& name,
               const WordList* files, char* badChar);

// Buys everything the store lists, one version after another, so the player
// record holds the best software on sale. The level must be loaded.
void buyBestSoftware(UGameLevelManager& level);

// Runs the crack (or the decryption) of host index with the level's current
// software through the console command and the game's level tick, frame by
// frame, on a level session of its own. Returns the whole seconds it took,
// or -1 when the trace countdown ran out first or the command started
// nothing. The host and player records are restored.
int crackSeconds(UGameLevelManager& level, int host);
int decryptSeconds(UGameLevelManager& level, int host);

// Why the game's sound output would not play the wave file at path, as a
// phrase after the file's name ("does not load", "is ... the game cannot
// play"), or "" when it plays it. The answer is the sound device's own.
std::string soundRefusal(const std::string& path);

}  // namespace check
