// The 64x64 activity icons: idle, transfer and one per host type. Each is a
// small pictogram in the console's phosphor green on a dark tile.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Files.h"
#include "engine/AssetNames.h"

namespace {

const Rgb kTile{4, 16, 10};
const Rgb kEdge{50, 170, 100};
const Rgb kInk{140, 245, 170};
const Rgb kWarm{255, 200, 90};
const Rgb kRed{255, 90, 70};

Canvas tile(const char* caption) {
  Canvas c(64, 64, kTile);
  for (int y = 0; y < 64; ++y) c.blendRect(0, y, 63, y, {10, 40, 24}, 0.5 * (1.0 - y / 64.0));
  c.frame(0, 0, 63, 63, kEdge);
  c.frame(2, 2, 61, 61, {16, 60, 36});
  c.fillRect(3, 50, 60, 60, {2, 10, 6});
  int w = Canvas::textWidth(caption);
  c.text(32 - w / 2, 49, caption, kEdge);
  return c;
}

void thickLine(Canvas& c, int x1, int y1, int x2, int y2, Rgb col) {
  c.line(x1, y1, x2, y2, col);
  c.line(x1 + 1, y1, x2 + 1, y2, col);
  c.line(x1, y1 + 1, x2, y2 + 1, col);
}

void arrow(Canvas& c, int x, int y1, int y2, Rgb col) {  // vertical arrow, head at y2
  thickLine(c, x, y1, x, y2, col);
  int d = y2 > y1 ? -1 : 1;
  thickLine(c, x, y2, x - 5, y2 + 5 * d, col);
  thickLine(c, x, y2, x + 5, y2 + 5 * d, col);
}

}  // namespace

bool makeIcons(const std::string& game) {
  bool ok = true;

  {  // idle: a prompt with a resting cursor
    Canvas c = tile("idle");
    c.text(12, 12, ">", kInk, 2);
    c.fillRect(30, 34, 46, 37, kInk);
    ok &= writeBmp(game + "/" + kIconIdle, c);
  }
  {  // transfer: data going both ways
    Canvas c = tile("xfer");
    arrow(c, 22, 40, 10, kInk);
    arrow(c, 42, 10, 40, kWarm);
    ok &= writeBmp(game + "/" + kIconTransfer, c);
  }
  {  // normal host: a tower computer
    Canvas c = tile("host");
    c.fillRect(22, 8, 42, 44, {10, 40, 24});
    c.frame(22, 8, 42, 44, kInk);
    for (int y = 13; y <= 25; y += 6) c.line(26, y, 38, y, kInk);
    c.disc(32, 37, 2.5, kWarm);
    ok &= writeBmp(game + "/" + kIconHost, c);
  }
  {  // ATM: a cash machine with a note coming out
    Canvas c = tile("atm");
    c.frame(14, 8, 50, 44, kInk);
    c.fillRect(19, 12, 45, 24, {20, 80, 50});
    c.text(26, 11, "$", kWarm);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) c.fillRect(20 + i * 6, 28 + j * 5, 23 + i * 6, 30 + j * 5, kInk);
    c.fillRect(39, 29, 46, 42, kWarm);
    ok &= writeBmp(game + "/" + kIconAtm, c);
  }
  {  // e-commerce: a shopping basket
    Canvas c = tile("shop");
    thickLine(c, 10, 14, 18, 14, kInk);
    thickLine(c, 18, 14, 24, 36, kInk);
    thickLine(c, 24, 36, 48, 36, kInk);
    thickLine(c, 48, 36, 53, 20, kInk);
    thickLine(c, 53, 20, 20, 20, kInk);
    c.line(30, 21, 32, 35, kInk);
    c.line(40, 21, 40, 35, kInk);
    c.disc(27, 42, 3, kWarm);
    c.disc(45, 42, 3, kWarm);
    ok &= writeBmp(game + "/" + kIconEcom, c);
  }
  {  // firewall: a brick wall with a flame
    Canvas c = tile("fwall");
    for (int row = 0; row < 4; ++row) {
      int y = 22 + row * 6;
      int off = row % 2 ? 5 : 0;
      for (int x = 8 - off; x < 56; x += 10) c.frame(std::max(8, x), y, std::min(55, x + 9), y + 5, kInk);
    }
    for (int i = 0; i < 3; ++i) c.glow(20 + i * 12, 16, 7, kRed, 0.9);
    c.glow(32, 12, 9, kWarm, 0.7);
    ok &= writeBmp(game + "/" + kIconFirewall, c);
  }
  {  // dial-in: a handset and a line noise wave
    Canvas c = tile("dial");
    c.fillRect(14, 10, 22, 20, kInk);
    c.fillRect(42, 10, 50, 20, kInk);
    thickLine(c, 18, 10, 46, 10, kInk);
    for (int x = 8; x < 56; ++x) {
      double y = 34 + 6 * std::sin(x * 0.55) * std::sin(x * 0.11);
      c.set(x, int(y), kWarm);
      c.set(x, int(y) + 1, kWarm);
    }
    ok &= writeBmp(game + "/" + kIconDialIn, c);
  }
  {  // proxy: a mask in front of a box
    Canvas c = tile("proxy");
    c.frame(10, 10, 34, 34, {60, 140, 90});
    c.frame(26, 16, 52, 42, kInk);
    c.fillRect(27, 17, 51, 41, {10, 40, 24});
    c.disc(34, 27, 3.5, kWarm);
    c.disc(45, 27, 3.5, kWarm);
    c.line(30, 35, 48, 35, kInk);
    ok &= writeBmp(game + "/" + kIconProxy, c);
  }
  {  // router: a hub with links in four directions
    Canvas c = tile("route");
    c.disc(32, 27, 7, kInk);
    c.disc(32, 27, 4, {10, 40, 24});
    const int ends[4][2] = {{32, 6}, {32, 46}, {8, 27}, {56, 27}};
    for (const auto& e : ends) {
      thickLine(c, 32, 27, e[0], e[1], kInk);
      c.disc(e[0], e[1] < 45 ? e[1] : 44, 2.5, kWarm);
    }
    ok &= writeBmp(game + "/" + kIconRouter, c);
  }
  return ok;
}

// The desktop's icon of the game: a rounded console tile with the prompt and
// a lantern's glow, drawn at each size the menus ask for (corners transparent).
bool makeDesktopIcons(const std::string& game) {
  const Rgb kClear{255, 0, 255};
  bool ok = true;
  for (int size : {48, 128, 192}) {
    Canvas c(size, size, kClear);
    const double radius = size * 0.18;
    const double s = size / 128.0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Distance outside the rounded square's inner rectangle.
        const double dx = std::max({radius - x - 0.5, x + 0.5 - (size - radius), 0.0});
        const double dy = std::max({radius - y - 0.5, y + 0.5 - (size - radius), 0.0});
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > radius) continue;
        Rgb body = mix(Rgb{10, 34, 22}, Rgb{2, 8, 6}, y / double(size));
        if (d > radius - 3 * s - 1) body = kEdge;
        c.set(x, y, body);
      }
    c.glow(size * 0.74, size * 0.27, size * 0.2, {255, 190, 80}, 0.8);
    const int scale = std::max(2, size / 20);
    const int left = int(size * 0.14), top = int(size * 0.3);
    c.text(left, top, ">", kInk, scale);
    c.fillRect(left + 7 * scale, top + 10 * scale, left + 13 * scale, top + 11 * scale, kInk);
    ok &= writePng(game + "/kvn-graphics/korvane-icon-" + std::to_string(size) + ".png", c, kClear);
  }
  return ok;
}
