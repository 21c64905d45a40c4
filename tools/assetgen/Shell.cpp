// The full-screen pictures of the shell: the back buffer's black, the main
// menu, the login, the title shown after a mission, the credits and the
// backdrop of the level intro. Text that the game draws itself (menu
// entries, the login name, the statistics) has plain room kept for it.
#include <cmath>
#include <sstream>

#include "Art.h"
#include "Files.h"
#include "engine/AssetNames.h"

namespace {

const Rgb kInk{150, 235, 170};
const Rgb kHalo{20, 110, 60};
const Rgb kLantern{255, 190, 90};

void nightBackdrop(Canvas& c, unsigned seed) {
  c.verticalGradient(0, c.height() - 1, {2, 6, 10}, {8, 22, 18});
  Random rng(seed);
  for (int i = 0; i < 140; ++i) c.add(rng.range(0, c.width() - 1), rng.range(0, 300), {90, 120, 110}, rng.unit() * 0.7);
  drawGrid(c, 40, {30, 90, 60}, 0.12);
}

}  // namespace

void drawGrid(Canvas& c, int step, Rgb colour, double alpha) {
  for (int x = 0; x < c.width(); x += step) c.line(x, 0, x, c.height() - 1, colour, alpha);
  for (int y = 0; y < c.height(); y += step) c.line(0, y, c.width() - 1, y, colour, alpha);
}

void drawSkyline(Canvas& c, int baseY, int maxHeight, Rgb body, Rgb windows, unsigned seed) {
  Random rng(seed);
  int x = 0;
  while (x < c.width()) {
    int bw = rng.range(18, 60);
    int bh = rng.range(maxHeight / 5, maxHeight);
    if (rng.range(0, 9) == 0) bh = maxHeight + rng.range(0, maxHeight / 3);  // a tower
    c.fillRect(x, baseY - bh, x + bw - 2, baseY, body);
    if (bh > maxHeight * 0.9) c.line(x + bw / 2, baseY - bh - 14, x + bw / 2, baseY - bh, body);
    if (bh > maxHeight * 0.9) c.glow(x + bw / 2, baseY - bh - 14, 4, {255, 60, 40}, 0.9);
    for (int wy = baseY - bh + 5; wy < baseY - 3; wy += 6)
      for (int wx = x + 3; wx < x + bw - 4; wx += 5)
        if (rng.range(0, 6) == 0) c.fillRect(wx, wy, wx + 1, wy + 2, scale(windows, 0.5 + rng.unit() * 0.5));
    x += bw;
  }
}

bool makeShellPictures(const std::string& game) {
  bool ok = true;

  // The back buffer's first picture: black, as the name says.
  ok &= writeBmp(game + "/" + kPictureBlack, Canvas(800, 600, {0, 0, 0}));

  // Main menu: the title over the harbour city, the list panel at x 560.
  {
    Canvas c(800, 600);
    nightBackdrop(c, 11);
    drawSkyline(c, 600, 150, {6, 14, 14}, {200, 170, 90}, 5);
    drawSkyline(c, 600, 90, {3, 8, 8}, {160, 140, 70}, 9);
    c.glowText(60, 120, "KORVANE", kInk, 9, kHalo);
    c.shadowText(66, 250, "a story of the Lantern collective", {120, 190, 150});
    c.shadowText(66, 266, "Varnholm harbour district, the year the lights learned to watch", {90, 150, 120});
    c.glow(740, 90, 40, kLantern, 0.35);
    c.panel(548, 425, 790, 582, {2, 8, 6}, {60, 200, 120}, 0.88);
    c.line(552, 452, 786, 452, {40, 130, 80});
    c.line(552, 552, 786, 552, {40, 130, 80});
    c.scanlines(0.18);
    ok &= writeBmp(game + "/" + kPictureMenu, c);
  }

  // Login: one box, the name is drawn at (320, 296).
  {
    Canvas c(800, 600);
    nightBackdrop(c, 12);
    drawSkyline(c, 600, 110, {5, 12, 12}, {200, 170, 90}, 21);
    c.glowText(226, 120, "KORVANE", kInk, 5, kHalo);
    c.panel(220, 232, 580, 350, {2, 8, 6}, {60, 200, 120}, 0.92);
    c.shadowText(236, 244, "LANTERN RELAY :: SECURE HANDSHAKE", {90, 200, 130});
    c.line(224, 262, 576, 262, {40, 130, 80});
    c.shadowText(236, 296, "handle >", kInk);
    c.fillRect(314, 290, 404, 312, {0, 0, 0});
    c.frame(314, 290, 404, 312, {90, 220, 140});
    c.shadowText(236, 326, "letters and digits, up to 9  -  ENTER connects", {80, 150, 110});
    c.scanlines(0.18);
    ok &= writeBmp(game + "/" + kPictureLogin, c);
  }

  // Title: shown after a mission (statistics at x 10 from y 380, the ranking
  // bar at 283..543 x 418..433) and when the campaign is done (350, 420).
  {
    Canvas c(800, 600);
    nightBackdrop(c, 13);
    c.glow(400, 190, 260, {20, 80, 50}, 0.5);
    c.glowText(92, 110, "KORVANE", kInk, 12, kHalo);
    c.shadowText(300, 290, "- connection closed -", {100, 180, 140});
    c.blendRect(0, 370, 799, 470, {0, 0, 0}, 0.75);
    c.line(0, 370, 799, 370, {40, 130, 80});
    c.line(0, 470, 799, 470, {40, 130, 80});
    drawSkyline(c, 600, 90, {5, 12, 12}, {200, 170, 90}, 33);
    c.scanlines(0.18);
    ok &= writeBmp(game + "/" + kPictureTitle, c);
  }

  // Credits: our own names; the game adds its one-line notice at (15, 580).
  {
    Canvas c(800, 600);
    nightBackdrop(c, 14);
    c.glowText(60, 50, "CREDITS", kInk, 6, kHalo);
    const char* lines[] = {
        "KORVANE  -  a hacking story in the harbour city of Varnholm",
        "",
        "story, levels and texts ........ the Korvane team",
        "code, renderer and console ..... the Korvane team",
        "pictures ....................... drawn by our own asset generator",
        "music and sound ................ synthesised by our own asset generator",
        "",
        "characters",
        "   wren ............ Mira Oska, Lantern",
        "   tallis .......... T. Hallis, archivist, Lantern",
        "   Dorn Vasquel .... security director, Halcyra Systems",
        "   Ansel Brack ..... notary, Old Town",
        "",
        "all names, places and companies are invented.",
        "",
        "press ENTER to return to the menu",
    };
    int y = 170;
    for (const char* l : lines) {
      c.shadowText(70, y, l, {130, 210, 160});
      y += 18;
    }
    drawSkyline(c, 600, 60, {5, 12, 12}, {200, 170, 90}, 41);
    c.blendRect(0, 572, 799, 599, {0, 0, 0}, 0.7);
    c.scanlines(0.18);
    ok &= writeBmp(game + "/" + kPictureCredits, c);
  }

  // Level intro: a frame around the briefing text (85, 95, 630 x 420).
  {
    Canvas c(800, 600);
    nightBackdrop(c, 15);
    c.panel(80, 88, 719, 520, {1, 6, 4}, {60, 200, 120}, 0.9);
    c.fillRect(80, 62, 719, 84, {6, 26, 16});
    c.frame(80, 62, 719, 84, {60, 200, 120});
    c.shadowText(92, 68, "INCOMING BRIEFING  ::  LANTERN CHANNEL 7  ::  ENCRYPTED", {120, 230, 160});
    c.glow(700, 73, 10, {255, 80, 60}, 0.8);
    c.shadowText(92, 534, "ENTER - begin the mission", {110, 200, 140});
    c.shadowText(520, 534, "F2 replays this in play", {70, 140, 100});
    c.scanlines(0.18);
    ok &= writeBmp(game + "/" + kPictureIntro, c);
  }
  return ok;
}
