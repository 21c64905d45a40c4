// The names of the game's own pictures, sounds and music, relative to the
// game folder. The game loads them by these names, tools/assetgen writes
// them under the same names and checks that it wrote every one, and the
// tests use them: a new asset is one line in the list below (and its
// drawing or synthesis in the generator). Files a level or a skin brings
// along are named by their level's data, not here.
#pragma once

// X(constant, path), one row per asset.
#define KORVANE_ASSETS(X)                                        \
  /* Sound effects. */                                           \
  X(kSoundClick, "kvn-soundfx/click.wav")                        \
  X(kSoundHit, "kvn-soundfx/hit.wav")                            \
  X(kSoundTrace, "kvn-soundfx/trace.wav")                        \
  X(kSoundBounce, "kvn-soundfx/bounce.wav")                      \
  X(kSoundConnect, "kvn-soundfx/connect.wav")                    \
  X(kSoundDisconnect, "kvn-soundfx/disconnect.wav")              \
  X(kSoundScan, "kvn-soundfx/scan.wav")                          \
  X(kSoundPurchase, "kvn-soundfx/purchase.wav")                  \
  X(kSoundNewMessage, "kvn-soundfx/newpmsg.wav")                 \
  X(kSoundGameLost, "kvn-soundfx/gamelost.wav")                  \
  /* Music: the menu's, the pause's, the playlist and its tracks. */ \
  X(kMusicMenu, "kvn-music/vensil-menu.wav")                     \
  X(kMusicPaused, "kvn-music/vensil-paused.wav")                 \
  X(kMusicPlaylist, "kvn-music/kvnplaylist.txt")                 \
  X(kMusicHarbourRain, "kvn-music/harbour-rain.wav")             \
  X(kMusicGlasshouse, "kvn-music/glasshouse.wav")                \
  X(kMusicTracevan, "kvn-music/tracevan.wav")                    \
  /* Activity icons of the level screen. */                      \
  X(kIconIdle, "kvn-graphics/img-icon-idle.bmp")                 \
  X(kIconTransfer, "kvn-graphics/img-icon-transfer.bmp")         \
  X(kIconHost, "kvn-graphics/img-icon-host.bmp")                 \
  X(kIconAtm, "kvn-graphics/img-icon-atm.bmp")                   \
  X(kIconEcom, "kvn-graphics/img-icon-ecom.bmp")                 \
  X(kIconFirewall, "kvn-graphics/img-icon-firewall.bmp")         \
  X(kIconDialIn, "kvn-graphics/img-icon-dialin.bmp")             \
  X(kIconProxy, "kvn-graphics/img-icon-proxy.bmp")               \
  X(kIconRouter, "kvn-graphics/img-icon-router.bmp")             \
  /* Full-screen pictures of the shell and the level intro. */   \
  X(kPictureBlack, "kvn-graphics/img-black.bmp")                 \
  X(kPictureMenu, "kvn-graphics/img-menu.bmp")                   \
  X(kPictureLogin, "kvn-graphics/img-login.bmp")                 \
  X(kPictureTitle, "kvn-graphics/img-korvane.bmp")               \
  X(kPictureCredits, "kvn-graphics/img-credits.bmp")             \
  X(kPictureIntro, "kvn-graphics/img-intro.bmp")

#define KORVANE_ASSET_NAME(name, path) inline constexpr const char* name = path;
KORVANE_ASSETS(KORVANE_ASSET_NAME)
#undef KORVANE_ASSET_NAME

// Every asset of the list, for the generator's and the tests' checks.
#define KORVANE_ASSET_ROW(name, path) path,
inline constexpr const char* kAssetNames[] = {KORVANE_ASSETS(KORVANE_ASSET_ROW)};
#undef KORVANE_ASSET_ROW

// The level playlist, in play order.
inline constexpr const char* kMusicTracks[] = {kMusicHarbourRain, kMusicGlasshouse, kMusicTracevan};

// The activity icon of each host type, in HostType order.
inline constexpr const char* kHostTypeIcons[] = {kIconHost, kIconAtm, kIconEcom, kIconFirewall,
                                                 kIconDialIn, kIconProxy, kIconRouter};
