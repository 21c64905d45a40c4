// Small helpers the file, money and scan commands share: where a command
// works (the connected host or localhost), name tests and the completion
// list of file names.
#pragma once

#include <cstdint>

class UGameLevelManager;
struct LevelSession;
class gvWindow;
struct HostFile;

// True while the console is connected to a host: a host is selected and the
// connection flag is up. File commands then work on that host, otherwise on
// localhost.
bool consoleIsConnected(const LevelSession& session);

// The game's picture files are recognised by ".kvml" anywhere in the name.
bool isKvmlName(const char* name);

// Index of the last local file named exactly name, or -1.
int32_t lastLocalFile(const UGameLevelManager& level, const char* name);

// Clears fileWords, then adds the names of the connected host's files (only
// while connected) and of the local files, each in list order.
void rebuildFileWords(LevelSession& session, UGameLevelManager& level);

// Removes entry index from a file table of count entries, closing the gap.
void removeFileAt(HostFile* files, int32_t& count, int32_t index);

// One line of a listing: "-   name - size : n Mb".
void printListingLine(gvWindow& window, const HostFile& file);
