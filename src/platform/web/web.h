// Pieces of the web back end that call one another, and what the web
// entry (main_web.cpp) calls (the rest of the game sees only platform.h).
#pragma once

namespace web {

// The page was hidden (from the clock's visibility watch): the next
// peekMessage gives MSG_HIDDEN.
void pageHidden();

// Saved games: the browser's persistent storage holds a copy of the files
// the game saves. restoreSavedFiles starts reading them from the storage
// and returns at once; once they are copied into the game folder (or could
// not be read) it calls then, which starts the game (call it from inside
// the folder). flushSavedFiles copies them back and starts their write to
// the storage, returning 1 when it was started (0: the browser keeps no
// storage for the page); the page hears when it ends, and
// Module.korvaneAfterSaves(f) runs f once no write is under way.
// flushPendingSaves does so when a file was flushed since (some saves,
// such as the settings, flush only the file before renaming it into place:
// at the next frame the rename is done).
void restoreSavedFiles(void (*then)());
int flushSavedFiles();
void flushPendingSaves();

}  // namespace web
