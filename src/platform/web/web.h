// Pieces of the web back end that call one another (the rest of the game
// sees only platform.h).
#pragma once

namespace web {

// Hands control back to the browser until it is ready for the next frame
// (the next animation frame), so that it can draw, deliver input and play
// sound. The game's loops stay as they are written: Asyncify keeps their
// stack while the browser runs.
void yieldToBrowser();

// The page was hidden (from the clock's visibility watch): the next
// peekMessage gives MSG_HIDDEN.
void pageHidden();

// Saved games: the browser's persistent storage holds a copy of the files
// the game saves. restoreSavedFiles copies them into the game folder at
// start (call it from inside the folder); flushSavedFiles copies them back
// and writes them to the storage, returning 1 when that worked.
// flushPendingSaves does so when a file was flushed since (some saves,
// such as the settings, flush only the file before renaming it into place:
// at the next frame the rename is done).
void restoreSavedFiles();
int flushSavedFiles();
void flushPendingSaves();

}  // namespace web
