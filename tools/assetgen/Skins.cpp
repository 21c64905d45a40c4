// The four pictures of a console skin. The background carries a panel
// under every window of the level screen, placed where the level loader
// puts the windows, plus the labels, the progress bar's slot, the two
// message paging buttons and the groove of the global trace bar.
#include <sstream>

#include "Art.h"
#include "Files.h"

namespace {

// Where the level screen puts things (window x, y, width, height).
struct Box {
  int x, y, w, h;
};
constexpr Box kMap{7, 50, 273, 135};
constexpr Box kScan{10, 175, 252, 228};
constexpr Box kTransfer{295, 160, 275, 145};
constexpr Box kIcon{300, 50, 64, 64};
constexpr Box kCracker{365, 40, 200, 30};
constexpr Box kInfo{590, 325, 210, 275};
constexpr Box kCounter{590, 277, 170, 50};
constexpr Box kMessage{590, 32, 210, 255};
constexpr Box kConsole{10, 325, 560, 265};
// The transfer progress bar's outline and the global trace bar's columns.
constexpr int kBarX1 = 299, kBarY1 = 150, kBarX2 = 501, kBarY2 = 170;
constexpr int kTraceX = 694, kTraceY1 = 586, kTraceY2 = 594;
// The paging click areas of the inbox (inside these, exclusive).
constexpr int kPrevX1 = 750, kNextX1 = 770, kPageY1 = 290, kPageY2 = 305;

Rgb parseRgb(std::istringstream& in, Rgb fallback) {
  int r, g, b;
  if (in >> r >> g >> b) return {r, g, b};
  return fallback;
}

void label(Canvas& c, int x, int y, const std::string& s, const Palette& p) {
  c.fillRect(x - 3, y, x + Canvas::textWidth(s) + 2, y + 12, p.backdrop);
  c.text(x, y, s, p.label);
}

void pageButton(Canvas& c, int x1, const char* glyph, const Palette& p) {
  c.fillRect(x1 + 1, kPageY1 + 1, x1 + 19, kPageY2 - 1, p.dim);
  c.frame(x1 + 1, kPageY1 + 1, x1 + 19, kPageY2 - 1, p.frame);
  c.text(x1 + 7, kPageY1 + 1, glyph, p.accent);
}

// The popups' common frame: body, title strip and footer.
Canvas popupFrame(int w, int h, const std::string& title, const Palette& p) {
  Canvas c(w, h, p.backdrop);
  for (int y = 0; y < h; ++y) c.blendRect(0, y, w - 1, y, p.panel, 0.6 + 0.4 * y / h);
  c.fillRect(0, 0, w - 1, 17, p.dim);
  c.frame(0, 0, w - 1, h - 1, p.frame);
  c.frame(2, 2, w - 3, h - 3, scale(p.frame, 0.4));
  c.line(0, 17, w - 1, 17, p.frame);
  c.text(8, 2, title, p.accent);
  c.scanlines(0.15);
  return c;
}

}  // namespace

Palette readPalette(const std::string& path) {
  Palette p;
  std::istringstream file(readText(path));
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string key;
    if (!(in >> key) || key[0] == ';') continue;
    if (key == "title") in >> p.title;
    else if (key == "backdrop") p.backdrop = parseRgb(in, p.backdrop);
    else if (key == "panel") p.panel = parseRgb(in, p.panel);
    else if (key == "frame") p.frame = parseRgb(in, p.frame);
    else if (key == "accent") p.accent = parseRgb(in, p.accent);
    else if (key == "label") p.label = parseRgb(in, p.label);
    else if (key == "dim") p.dim = parseRgb(in, p.dim);
  }
  return p;
}

bool makeSkin(const std::string& game, const std::string& skin, const Palette& p) {
  const std::string dir = game + "/kvn-skin/" + skin + "/";
  bool ok = true;

  // ---- the level screen's background
  {
    Canvas c(800, 600, p.backdrop);
    c.verticalGradient(0, 599, scale(p.backdrop, 1.3), p.backdrop);
    drawGrid(c, 20, p.dim, 0.25);
    // top bar; the music label is drawn at (480, 5)
    c.fillRect(0, 0, 799, 24, p.panel);
    c.line(0, 24, 799, 24, p.frame);
    c.text(10, 6, "KORVANE :: " + p.title + " console", p.accent);
    c.text(250, 6, "F1 help  F2 brief  F3 goals", scale(p.label, 0.8));

    auto panelAround = [&](int x1, int y1, int x2, int y2) { c.panel(x1, y1, x2, y2, p.panel, p.frame, 0.92); };
    // target map (the picture covers the inside)
    panelAround(kMap.x - 3, kMap.y - 3, kMap.x + kMap.w + 2, kMap.y + kMap.h + 2);
    label(c, 10, 34, "TARGET MAP", p);
    // scan output: starts under the map, ends above the console
    panelAround(kScan.x - 3, kMap.y + kMap.h + 5, kMap.x + kMap.w + 2, 314);
    label(c, 214, kMap.y + kMap.h + 9, "SCAN", p);
    // activity icon
    panelAround(kIcon.x - 3, kIcon.y - 3, kIcon.x + kIcon.w + 1, kIcon.y + kIcon.h + 2);
    // cracker and trace monitor lines
    panelAround(kCracker.x + 1, kCracker.y - 8, 577, kCracker.y + 45);
    label(c, kCracker.x + 150, kCracker.y - 4, "ATTACK", p);
    c.line(kCracker.x + 1, kCracker.y + 29, 574, kCracker.y + 29, scale(p.frame, 0.4));
    // transfers: progress bar slot on top, the window's text below
    panelAround(kTransfer.x - 3, kBarY1 - 8, 577, kTransfer.y + kTransfer.h);
    c.fillRect(kBarX1, kBarY1, kBarX2, kBarY2, scale(p.backdrop, 0.6));
    label(c, kBarX2 + 14, kBarY1 + 4, "TRANSFER", p);
    // free space between the attack and the transfer panels: a status strip
    for (int i = 0; i < 20; ++i) c.fillRect(372 + i * 10, 99, 378 + i * 10, 103, i % 4 == 0 ? p.frame : p.dim);
    c.text(372, 108, "link :: encrypted", scale(p.label, 0.7));
    // private messages, the counter and the paging buttons
    panelAround(kMessage.x - 3, kMessage.y - 4, 797, kMessage.y + kMessage.h - 3);
    label(c, kMessage.x + 2, kMessage.y, "PRIVATE MESSAGES", p);
    panelAround(kCounter.x - 3, kPageY1 - 2, 797, kPageY2 + 8);
    pageButton(c, kPrevX1, "<", p);
    pageButton(c, kNextX1, ">", p);
    // console
    panelAround(kConsole.x - 3, kConsole.y - 4, 577, 596);
    label(c, kConsole.x + 2, kConsole.y, "CONSOLE", p);
    // info window and the global trace bar's groove
    panelAround(kInfo.x - 3, kInfo.y - 4, 797, 597);
    label(c, kInfo.x + 2, kInfo.y, "SYSTEM", p);
    label(c, 600, kTraceY1 - 3, "GLOBAL TRACE", p);
    c.fillRect(kTraceX - 1, kTraceY1 - 1, kTraceX + 100, kTraceY2, {0, 0, 0});
    c.frame(kTraceX - 2, kTraceY1 - 2, kTraceX + 101, kTraceY2 + 1, p.frame);
    ok &= writeBmp(dir + "skin_background.bmp", c);
  }

  // ---- exit prompt
  {
    Canvas c = popupFrame(400, 200, "SESSION :: DISCONNECT", p);
    c.glowText(56, 50, "LEAVE MISSION?", p.accent, 2, scale(p.frame, 0.5));
    c.text(60, 110, "ENTER   leave to the main menu", p.label);
    c.text(60, 130, "ESC     stay and keep working", p.label);
    c.text(60, 170, "progress in this mission is lost", scale(p.label, 0.7));
    ok &= writeBmp(dir + "skin_exit.bmp", c);
  }
  // ---- pause
  {
    Canvas c = popupFrame(400, 200, "SESSION :: SUSPENDED", p);
    c.glowText(116, 50, "PAUSED", p.accent, 3, scale(p.frame, 0.5));
    c.text(60, 120, "PAUSE    resume the mission", p.label);
    c.text(60, 140, "F5 / F6  music / sound on or off", p.label);
    c.text(60, 170, "the global trace is still listening", scale(p.label, 0.7));
    ok &= writeBmp(dir + "skin_paused.bmp", c);
  }
  // ---- popup for help, briefing and goals: text from (15, 20) or (15, 45) to the bottom
  {
    Canvas c = popupFrame(600, 400, "KORVANE :: OVERLAY", p);
    c.text(300, 2, "F1 help  F2 briefing  F3 goals", p.label);
    ok &= writeBmp(dir + "skin_popup.bmp", c);
  }
  return ok;
}
