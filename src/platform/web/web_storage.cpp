// Saved games in the browser. The game folder lives in memory (it is
// unpacked from the page's data at every load); the files the game saves
// (the player profiles and the two settings files) are mirrored into a
// folder kept in IndexedDB through Emscripten's IDBFS. Before the first
// frame the mirror is read from IndexedDB and copied into the game folder;
// after every save, when the game flushes the folder it renamed its new
// file into, the mirror is brought up to date at once and its write to
// IndexedDB started, which the browser finishes while the game goes on (a
// save that flushes only its file follows at the next frame). The page is
// told when each write ends (Module.onSaved), and the game's end waits for
// the last one before it tells the page.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/platform.h"
#include "platform/web/web.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMirror = "/korvane-saves";
constexpr const char* kSavedFolder = "kvn-profiles";
constexpr const char* kSavedFiles[] = {"Korvane.ini", "KorvaneSound.ini"};

// Mounts the mirror and starts reading it from IndexedDB; the read's end
// calls korvaneMirrorRead (1 when it was read, 0 when the browser keeps no
// storage for the page or the read failed).
EM_JS(void, startMirrorRead, (const char* path), {
  var dir = UTF8ToString(path);
  try {
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    console.log('korvane: saved games unavailable: ' + e);
    if (Module.onSaved) Module.onSaved(false);
    _korvaneMirrorRead(0);
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) {
      console.log('korvane: saved games could not be read: ' + err);
      if (Module.onSaved) Module.onSaved(false);
    }
    _korvaneMirrorRead(err ? 0 : 1);
  });
});

// Starts writing the mirror to IndexedDB. One write at a time: a flush
// asked for meanwhile writes again once the one under way ends (the later
// copy holds everything). Module.korvaneAfterSaves(f) calls f once no
// write is under way or due.
EM_JS(void, startMirrorWrite, (), {
  var w = Module.korvaneWrites;
  if (!w) {
    w = Module.korvaneWrites = { busy: false, again: false, waiting: [] };
    Module.korvaneAfterSaves = function(f) {
      if (w.busy) w.waiting.push(f);
      else f();
    };
  }
  if (w.busy) {
    w.again = true;
    return;
  }
  var write = function() {
    w.busy = true;
    w.again = false;
    FS.syncfs(false, function(err) {
      if (err) console.log('korvane: saved games could not be written: ' + err);
      if (Module.onSaved) Module.onSaved(!err);
      if (w.again) return write();
      w.busy = false;
      var waiting = w.waiting;
      w.waiting = [];
      waiting.forEach(function(f) { f(); });
    });
  };
  write();
});

// Copies the files of the folder `from` into `to`, and its folders (a
// mod's profiles live in a folder of kvn-profiles) the same way.
void copyFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return;
  fs::create_directories(to, ec);
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    if (entry.is_symlink(ec)) continue;
    if (entry.is_regular_file(ec)) {
      fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
    } else if (entry.is_directory(ec)) {
      copyFolder(entry.path(), to / entry.path().filename());
    }
  }
}

// Makes the folder `to` hold exactly the files and folders of `from`.
void mirrorFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::remove_all(to, ec);
  copyFolder(from, to);
}

void mirrorFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::is_regular_file(from, ec)) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

int gMounted = 0;
bool gPending = false;  // a file was flushed since the last write to the storage
void (*gAfterRead)() = nullptr;

}  // namespace

// The end of the read startMirrorRead began: the saved files go into the
// game folder, then the game goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void korvaneMirrorRead(int ok) {
  gMounted = ok;
  if (ok) {
    const fs::path mirror(kMirror);
    std::error_code ec;
    if (fs::is_directory(mirror / kSavedFolder, ec)) mirrorFolder(mirror / kSavedFolder, kSavedFolder);
    for (const char* name : kSavedFiles) mirrorFile(mirror / name, name);
  }
  void (*then)() = gAfterRead;
  gAfterRead = nullptr;
  if (then != nullptr) then();
}

namespace web {

void restoreSavedFiles(void (*then)()) {
  gAfterRead = then;
  startMirrorRead(kMirror);
}

int flushSavedFiles() {
  gPending = false;
  if (!gMounted) return 0;
  const fs::path mirror(kMirror);
  mirrorFolder(kSavedFolder, mirror / kSavedFolder);
  for (const char* name : kSavedFiles) mirrorFile(name, mirror / name);
  startMirrorWrite();
  return 1;
}

void flushPendingSaves() {
  if (gPending) flushSavedFiles();
}

}  // namespace web

namespace platform {

int flushFileToDisk(std::FILE* file) {
  if (file == nullptr) return 0;
  gPending = true;  // renamed into place next; the storage follows
  return ::fsync(::fileno(file)) == 0 ? 1 : 0;  // the folder is in memory
}

// Called after a saved file was renamed into place: the moment the browser's
// copy follows. 0 when the browser keeps no storage for the page (the game
// logs it); a write that fails later is told by the page.
int flushFolderToDisk(const char* folder) {
  if (folder == nullptr) return 0;
  return web::flushSavedFiles();
}

}  // namespace platform
