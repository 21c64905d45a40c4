// The operating-system services the game is written against.
//
// This header is the only door to the operating system. The back end is
// chosen at link time: platform/sdl (SDL2, the real game; with the files of
// platform/windows in the Windows build), platform/headless
// (a manual clock, injected events, the last presented frame kept; used by
// every test) and platform/web (the game in a web page, built with
// emscripten by web/CMakeLists.txt). Code in platform/ outside those
// folders (picture decoding, font rasterising, folder listing) is shared by
// the back ends; the web one replaces the font rasterising with glyphs
// packed at build time (glyph_file).
//
// No virtual functions, no exceptions: failures are return values.
#pragma once

#include <cstdint>
#include <cstdio>

namespace platform {

// ---------------------------------------------------------------- clock

// Wall-clock milliseconds since the process started (headless: the manual
// clock). Never goes backwards.
uint32_t wallClockMs();

// Called from inside a busy wait with the milliseconds still to wait. The
// real back end returns at once (the caller keeps spinning); the headless
// back end moves its manual clock forward by that much, so waits cost
// nothing in tests.
void spinWait(int32_t remainingMs);

// ---------------------------------------------------------------- window

// Window messages, as the window procedure of the engine reads them.
enum MessageId : uint32_t {
  MSG_CLOSE = 16,
  MSG_QUIT = 18,
  MSG_KEYDOWN = 256,
  MSG_SYSCOMMAND = 274,
  MSG_MOUSEMOVE = 512,
  MSG_LBUTTONDOWN = 513,
  MSG_LBUTTONUP = 514,
  MSG_RBUTTONDOWN = 516,
  MSG_RBUTTONUP = 517,
  MSG_MBUTTONDOWN = 519,
  MSG_MBUTTONUP = 520,
  // The player switched between full screen and a window (Alt+Enter, taken
  // by the platform and never given to the game as a key); wParam is 1 for
  // a window, 0 for the full screen.
  MSG_DISPLAYMODE = 0x8001,
  // The window was hidden (a browser tab put behind another, the browser
  // minimised): the game clock stands still meanwhile, and a running level
  // waits paused for the player's return.
  MSG_HIDDEN = 0x8002,
};

// System-command values carried in wParam of MSG_SYSCOMMAND.
enum SysCommand : uint32_t {
  SC_SIZE_CMD = 61440,
  SC_MOVE_CMD = 61456,
  SC_MINIMIZE_CMD = 61472,
  SC_MAXIMIZE_CMD = 61488,
  SC_MONITORPOWER_CMD = 61808,
};

// Button flags carried in wParam of the mouse messages.
enum MouseFlag : uint32_t { MK_LEFT_FLAG = 1, MK_RIGHT_FLAG = 2 };

// One window message. For mouse messages lParam holds x in its low 16 bits
// and y in the next 16 (800x600 game coordinates); for MSG_KEYDOWN wParam is
// the virtual-key code.
struct Message {
  uint32_t id;
  uint64_t wParam;
  int64_t lParam;
};

// Reads the desktop's current display mode (starting the video system when
// needed). Returns 1 and fills the values (any may be null), 0 when there is
// no display to ask (errorText() says why).
int readDisplayMode(int* width, int* height, int* refreshHz);

// Creates the game window showing a width x height picture: on the whole
// screen, or (windowed 1) a window of the picture's size times the largest
// whole number that fits the screen. Either way the picture is scaled
// nearest-neighbour and keeps its shape with black bars, by the largest
// whole number that fits (every picture pixel equally wide), or with fill 1
// as large as fits. Returns 1 when the window exists, 0 otherwise
// (errorText() says why).
int createWindow(const char* title, int width, int height, int windowed, int fill = 0);
// 1 while the game window is a window, 0 on the full screen.
int isWindowed();

// Takes the oldest waiting message. Returns 1 and fills *out while there is
// one, 0 when the queue is empty. Reading the operating system's events
// happens inside this call.
int peekMessage(Message* out);

// Shows a width x height picture of 0x00RRGGBB pixels in the window.
// Returns 1 on success, 0 on failure.
int presentFrame(const uint32_t* pixels, int width, int height);

// The last failure of createWindow/presentFrame as text, never null.
const char* errorText();
// How the window shows the picture and why that way, for the log ("" when
// there is no choice to tell: no window, the headless and web back ends).
const char* presentPath();

// Tells the player of a failure that stops the game, in a message box of
// the system's own that needs no game window (a player who started the
// game from the desktop sees no terminal). Returns when the box is closed;
// at once where there is no box (the headless back end keeps the text for
// the tests, the web one writes it to the browser's console).
void showErrorMessage(const char* title, const char* text);

// 1 while leaving the game now would lose something (a level is being
// played), 0 otherwise: a browser then asks before its tab is closed or
// reloaded. The desktop back end ignores it (the window's close ends the
// game as EXIT does).
void setLeaveWarning(int warn);

// ---------------------------------------------------------------- screen reader

// A finished line of the game's own text (the console, the scan, a private
// message; Windows-1252, length bytes, no line break) for a screen reader.
// The web back end adds it to the page's live region; the desktop back end
// ignores it (the headless one keeps the last lines for the tests).
void announceLine(const char* text, int length);

// ---------------------------------------------------------------- game folder

// An installed game keeps its read-only data in share/korvane beside the
// folder of its program (PREFIX/bin/korvane reads PREFIX/share/korvane) and
// is played from a folder of the player's own, $XDG_DATA_HOME/korvane
// (~/.local/share/korvane), filled from that data at every start: files
// missing there or different from the install's are copied, while the
// player's own files (the profiles, the .ini files, the log) are copied
// only when missing and never replaced. A program lying in a game folder
// (build/game) is played in the working directory as it always was.
// On Windows (platform/windows) the program's own folder holds the data: the
// game plays there when it may write there, otherwise in
// %LOCALAPPDATA%\Korvane, filled from it the same way.

// The file that remembers whether the game runs in a window.
constexpr const char* kWindowSettingsFile = "KorvaneWindow.ini";

// Moves the process into the player's game folder when the running program
// is an installed one. Returns 1 with the folder's path in folder (may be
// null), 0 when the program is not installed (nothing changed), -1 when the
// folder could not be made or entered (why says so).
int enterUserGameFolder(char* folder, int folderCapacity, char* why, int whyCapacity);

// The steps of enterUserGameFolder, for the tools and tests.
// The installed data of the program at programPath; 1 and the path in out,
// 0 when the program is not an installed one.
int installedDataFolder(const char* programPath, char* out, int capacity);
// The player's game folder from the values of XDG_DATA_HOME and HOME (either
// may be null); 0 when neither is an absolute path. On Windows: from the
// value of LOCALAPPDATA (home unused).
int userGameFolder(const char* xdgDataHome, const char* home, char* out, int capacity);
// Makes userFolder and fills it from dataFolder as described above. Returns
// 1, or 0 with the reason in why.
int fillUserGameFolder(const char* dataFolder, const char* userFolder, char* why, int whyCapacity);

// ---------------------------------------------------------------- tools

// Starts the program name that lies beside the running program (in the
// folder of runningProgram(); on Windows name.exe) with the arguments args
// (null-terminated; no shell is involved), its output thrown away, in the
// working directory, and returns at once: a run id >= 0 for pollTool, or -1
// when it could not be started (no such program, a platform that runs no
// programs, all runs taken).
int startTool(const char* name, const char* const* args);
// Whether a run has ended, without waiting (the game asks once a frame):
// kToolRunning while it runs; once it has ended, its exit status (-1 when
// it did not end by itself), and the run id is free again. -1 for an id
// that names no run.
constexpr int kToolRunning = -2;
int pollTool(int run);

// Starts the program name beside the running program as startTool does,
// but its standard output and error go together into a new temporary file whose path is put in outputPath (the caller reads and
// removes it after finishTool). Returns a run id >= 0, or -1 when it could
// not be started. At most 8 runs at a time, of both kinds together.
int startToolBeside(const char* name, const char* const* args, char* outputPath, int outputCapacity);
// Waits for a run of startToolBeside or startTool to end; its exit status,
// or -1.
int finishTool(int run);

// The running program's own file (UTF-8). Returns 1 with the path in out,
// 0 when it cannot be told.
int runningProgram(char* out, int capacity);

// ---------------------------------------------------------------- pictures

// Decodes a Windows BMP file and scales it nearest-neighbour to
// width x height 0x00RRGGBB pixels in out (width * height entries).
// Returns 1 on success; 0 on failure with *errorCode set (never crashes on a
// broken file).
int loadPictureScaled(const char* path, int width, int height, uint32_t* out, int* errorCode);
// The same, and *sourcePixels is the file's own picture area (what the
// decoding cost), 0 on failure.
int loadPictureScaled(const char* path, int width, int height, uint32_t* out, int* errorCode,
                      int64_t* sourcePixels);

// The error codes of loadPictureScaled (the numbers the Windows loader uses).
enum PictureError : int {
  PICTURE_NOT_FOUND = 2,     // no such file, or it cannot be opened
  PICTURE_NO_MEMORY = 8,     // the picture or the size asked is too large
  PICTURE_BAD_DATA = 13,     // not a BMP file, a broken header, truncated data
  PICTURE_BAD_SIZE = 87,     // width or height asked is zero or negative
};

// ---------------------------------------------------------------- folders

struct FolderEntry {
  char name[256];
  int64_t size;   // bytes; 0 for a folder
  int isFolder;   // 1 for a sub-folder
};

// Lists the entries matching a wildcard pattern such as "dir/files/*.*" or
// "kvn-skin/*.skin" ('*' any run of characters, '?' one character; "*.*"
// matches every name). "." and ".." are included when the pattern matches
// them, as the Windows listing does. Entries come sorted by name (byte
// order). Returns the number stored, at most capacity.
int listFolder(const char* pattern, FolderEntry* entries, int capacity);

// ---------------------------------------------------------------- reading files

// Game files come from shared level folders and may be hostile: a FIFO
// blocks its open for ever, a link to /dev/zero never ends, a link may
// point anywhere. These calls never open anything but a regular file.

// What a path names, links followed.
enum PathKind : int {
  PATH_MISSING = 0,  // nothing there, or it cannot be examined
  PATH_REGULAR = 1,  // a regular file
  PATH_FOLDER = 2,
  PATH_SPECIAL = 3,  // a FIFO, a device, a socket
};
PathKind pathKind(const char* path);

// 1 when path, every link resolved, lies inside folder (resolved too; the
// folder itself does not count); 0 otherwise or when either cannot be
// resolved.
int pathInsideFolder(const char* path, const char* folder);
// The path with every link resolved, into out: 1, or 0 when it cannot be
// resolved or does not fit in capacity bytes.
int resolvePath(const char* path, char* out, int capacity);
// pathInsideFolder for a folder resolved already (by resolvePath): a
// caller checking many files against one folder resolves it once.
int pathInsideResolvedFolder(const char* path, const char* resolvedFolder);

// What tells one version of a file from another without reading it. Equal
// stamps: the same file, unchanged.
struct FileStamp {
  int64_t bytes = 0;
  int64_t modifiedNs = 0, changedNs = 0;
  uint64_t inode = 0, device = 0;
  bool operator==(const FileStamp&) const = default;
};
// 1 and the stamp of a regular file; 0 for anything else.
int fileStamp(const char* path, FileStamp* out);

// Why openRegularFile gave no stream.
enum OpenProblem : int {
  OPEN_OK = 0,
  OPEN_MISSING = 1,      // no such file, or it cannot be read
  OPEN_NOT_REGULAR = 2,  // a folder, a FIFO, a device or a socket
};

// Opens path for reading when it is a regular file (links followed): the
// test is made before the open, so nothing that could block is ever opened,
// and again on the open descriptor. With maxBytes > 0 the stream holds at
// most the file's first maxBytes bytes (read into memory at once), so no
// read of it can run on for ever; with 0 it reads the file itself. Null
// with *problem (may be null) saying why.
std::FILE* openRegularFile(const char* path, int64_t maxBytes, OpenProblem* problem);

// Pushes a written file's data to the disk (after fflush), so that a file
// renamed over an old one afterwards is complete even after a power cut.
// Returns 1 on success.
int flushFileToDisk(std::FILE* file);

// Pushes a folder's entries to the disk, so that a file just renamed into
// it is there after a power cut. Returns 1 on success (also where the file
// system keeps folders safe without being asked).
int flushFolderToDisk(const char* folder);

// ---------------------------------------------------------------- writing files

// The files the game writes (profiles, settings, the log, the installed
// game's copies) sit at fixed names in folders others can write into too: a
// link or a FIFO may already wait at the name or at the temporary name
// beside it. A write therefore goes into a fresh file, created exclusively
// and never through a link (O_CREAT | O_EXCL | O_NOFOLLOW), which is then
// renamed over the target: a link at the target is replaced, not written
// through, and nothing that could block is ever opened.

// How many temporary names are tried beside a file, and the name of each:
// "<path>.tmp", then "<path>.tmp1" and so on. 1, or 0 when it does not fit.
constexpr int kTemporaryNames = 4;
int temporaryFileName(const char* path, int index, char* out, int capacity);

// Creates a new empty temporary file beside path and opens it for writing.
// A name already taken is never opened: a leftover there (a file of an
// earlier write broken off, a link, a FIFO) is removed and the next name
// tried; a folder is left alone. Returns the stream, its name in temporary;
// null with errno set (EISDIR when folders stand at every name) otherwise.
std::FILE* createTemporaryFile(const char* path, char* temporary, int capacity);

// Renames temporary over path (whatever path was, a link included, is
// replaced). 1 on success; 0 with errno set, temporary then removed.
int replaceWithTemporary(const char* temporary, const char* path);

// A fresh, empty file at path for writing, made the same way (a temporary
// renamed over path at once): what stood at path, a FIFO or a link, is
// replaced, never opened. Null with errno set when it cannot be made.
std::FILE* createFreshFile(const char* path);

// ---------------------------------------------------------------- work folders

// What the tools use to make a private work folder beside a game folder's
// files, fill it with what reads as those files, and take it away again.

// Makes a new folder nobody else holds, as mkdtemp does: pattern ends in
// "XXXXXX", which is replaced by the name made. 1, or 0 with errno set.
int makeFreshFolder(char* pattern);

// 1 when path itself is a symbolic link (on Windows any reparse point, a
// junction included), 0 otherwise.
int isLink(const char* path);

// Makes at `at` something that reads as `target` (an absolute path): a
// symbolic link; on Windows, where links need a right players seldom have,
// a folder of hard links to target's files (copies where a hard link
// cannot be made), the programs left out (they run from where they are).
// 1, or 0 with errno set.
int linkOrCopy(const char* target, const char* at);

// Swaps what stands at a and b in one step. 1; 0 with errno set where the
// system or its file system cannot (the caller then moves one aside).
int exchangePaths(const char* a, const char* b);

// Takes path and everything under it away; a link met on the way is
// removed itself, never what it points to. 1, or 0 with errno set.
int removeTree(const char* path);

// ---------------------------------------------------------------- sound

// Sound output: one device, opened once (the game asks for 44100 Hz, 16 bits,
// 2 channels, the only output format there is). Clips come in the file's
// own PCM format (8-bit unsigned or 16-bit signed samples, mono or stereo,
// 4000 to 192000 Hz) and are converted to the output format: a short clip
// once, whole, when it is made; a streamed clip (music) a few kilobytes at a
// time from its source while it plays, read ahead into a ring outside the
// output's callback, so that it costs no wait when it starts, little
// memory, and a slow disk never stalls the sound. A small mixer sums the playing clips through a
// limiter, so that loud clips together never clip. A clip plays from its
// current position; one that runs out without looping stops at its end.

// Opens the output. Returns 1 when it exists (also when it was open
// already), 0 when there is no output device or the format is not the
// output format.
int soundOpen(int samplesPerSecond, int bitsPerSample, int channels);
// Closes the output; clips still alive are destroyed with it.
void soundClose();
// Makes a clip from PCM bytes in the given format; returns a clip id >= 0,
// or -1 (no device, a format that cannot be played, too long, no memory).
// A trailing partial sample frame is ignored.
int soundCreateClip(const uint8_t* pcm, uint32_t bytes, int samplesPerSecond, int bitsPerSample,
                    int channels);
// Where a streamed clip's PCM comes from, read ahead as the clip plays (on
// a reader thread of the sound output, or in a call here, never two at
// once): read
// fills up to `bytes` and returns how many it gave (0 at the end or on a
// failure); seek goes to a byte offset from the start of the samples.
struct SoundSource {
  void* user = nullptr;
  uint32_t (*read)(void* user, uint8_t* out, uint32_t bytes) = nullptr;
  int (*seek)(void* user, uint32_t byteOffset) = nullptr;
};
// Makes a streamed clip of `bytes` PCM bytes from source; the source must
// stay usable until the clip is destroyed. Returns a clip id >= 0, or -1.
int soundCreateStream(const SoundSource& source, uint32_t bytes, int samplesPerSecond, int bitsPerSample,
                      int channels);
// The output frames that `bytes` of PCM in this format make once converted
// (a trailing partial frame ignored); 0 when clips and streams refuse the
// format. The game's readers and its level checker ask it before making one.
uint64_t soundOutputFrames(uint32_t bytes, int samplesPerSecond, int bitsPerSample, int channels);
void soundDestroyClip(int clip);     // unknown ids are ignored
int soundPlay(int clip, int loop);   // from the current position; 1 ok
void soundStop(int clip);            // keeps the position
void soundRewind(int clip);          // position back to 0
int soundIsPlaying(int clip);        // 1 while playing, 0 otherwise or unknown
// The frames of each buffer the output device gave (its latency), 0 when
// there is no real device (closed, or the headless back end).
int soundBufferFrames();
// How often a playing streamed clip's read-ahead ran short so silence was
// heard, since the output opened.
uint32_t soundUnderruns();

// ---------------------------------------------------------------- font

// The game's one font: a bold monospaced face asked for as "Courier New"
// (fontconfig maps it to a metric-compatible face), 11 pixels high, every
// character stretched to an advance of exactly 7 pixels. Each glyph is
// rasterised once into a coverage box around its 7x13 character cell; the
// baseline sits so that a 13-pixel line holds the character.
constexpr int kGlyphBoxLeft = 3;    // box columns left of the cell
constexpr int kGlyphBoxTop = 2;     // box rows above the cell
constexpr int kGlyphBoxWidth = 14;  // the cell's 7 columns plus room either side
constexpr int kGlyphBoxHeight = 17; // the cell's 13 rows plus room either side

// Finds and opens the face (once; later calls answer the same). Returns 1
// when a face is ready, 0 with the reason in fontError().
int fontOpen();
const char* fontError();
// The face's file, for the log ("" before fontOpen succeeded).
const char* fontFile();
// Coverage (0 to 255) of byte c (Windows-1252), kGlyphBoxWidth x
// kGlyphBoxHeight row by row, the cell's top-left corner at
// (kGlyphBoxLeft, kGlyphBoxTop). Null when no face is open.
const uint8_t* fontGlyph(unsigned char c);

}  // namespace platform
