// The ".kvml" picture files of the campaigns, shown by the play command in
// a 560x260 window: Lantern's sign, the newspaper's front page and an old
// photograph of the last ferry.
#include <cmath>

#include "Art.h"
#include "Files.h"

namespace {

// Every canvas here has this size, but most drawing coordinates are plain numbers, so a new size
// moves only what is written in terms of kW and kH.
constexpr int kW = 560, kH = 260;

Canvas lanternSign() {
  Canvas c(kW, kH);
  c.verticalGradient(0, kH - 1, {4, 6, 14}, {14, 10, 8});
  Random rng(3);
  for (int i = 0; i < 60; ++i) c.add(rng.range(0, kW - 1), rng.range(0, 120), {120, 120, 140}, rng.unit() * 0.6);
  // Painted before the lantern, so the glow falls over the roofs. With a height of 60, ordinary
  // buildings stand 12 to 60 pixels above the bottom edge.
  drawSkyline(c, kH, 60, {6, 6, 10}, {120, 100, 60}, 77);
  // the lantern: a hanging frame with a warm flame
  int cx = 120, cy = 120;
  c.glow(cx, cy, 110, {255, 150, 60}, 0.45);
  c.line(cx, 20, cx, 62, {90, 80, 60});
  c.frame(cx - 26, 62, cx + 26, 70, {200, 160, 90});
  c.fillRect(cx - 22, 71, cx + 22, 160, {60, 36, 14});
  c.frame(cx - 22, 71, cx + 22, 160, {220, 170, 90});
  c.line(cx, 71, cx, 160, {140, 100, 50});
  c.line(cx - 22, 115, cx + 22, 115, {140, 100, 50});
  // The flame comes after the crossbars, so its light lies over them.
  c.glow(cx, 120, 30, {255, 210, 120}, 1.0);
  c.disc(cx, 124, 7, {255, 240, 190});
  c.frame(cx - 28, 160, cx + 28, 168, {200, 160, 90});
  c.glowText(210, 70, "LANTERN", {255, 220, 150}, 5, {120, 60, 10});
  c.shadowText(214, 150, "the grid belongs to the people it watches", {230, 200, 150});
  c.shadowText(214, 170, "- we were never a rumour -", {170, 140, 110});
  c.scanlines(0.12);
  return c;
}

Canvas frontPage() {
  Canvas c(kW, kH, {226, 222, 208});
  Random rng(8);
  // The paper's specks go down before any print, so they never break up the letters.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (rng.range(0, 40) == 0) c.blend(x, y, {180, 175, 160}, 0.5);
  c.text(150, 6, "THE DAILY WIRE", {20, 20, 20}, 3);
  c.line(10, 50, kW - 10, 50, {30, 30, 30});
  c.line(10, 53, kW - 10, 53, {30, 30, 30});
  c.text(12, 56, "VARNHOLM  -  MORNING EDITION  -  PRICE 2", {60, 60, 60});
  c.text(12, 76, "HALCYRA MEMO: \"THERE IS NO", {10, 10, 10}, 2);
  c.text(12, 104, "CAMERA NETWORK\" - BUT THERE IS", {10, 10, 10}, 2);
  // a photograph: the causeway racks at night
  c.fillRect(12, 136, 220, 246, {40, 40, 44});
  drawSkyline(c, 246, 0, {40, 40, 44}, {40, 40, 44}, 1);
  for (int i = 0; i < 3; ++i) {
    int x = 40 + i * 60;
    c.fillRect(x, 170, x + 36, 240, {20, 20, 22});
    for (int y = 176; y < 236; y += 8) c.line(x + 4, y, x + 32, y, {90, 200, 120});
  }
  c.frame(12, 136, 220, 246, {30, 30, 30});
  // columns of body text as grey lines
  for (int col = 0; col < 2; ++col)
    for (int y = 140; y < 246; y += 7) {
      // The length is drawn before the skip below, so a blank row uses up its random number too.
      // Lengths run from 110 to 154: the first column ends by x 386, short of the second at 397,
      // which ends by 551.
      int x1 = 232 + col * 165, len = 140 + rng.range(-30, 14);
      if (rng.range(0, 9) == 0) continue;
      c.line(x1, y, x1 + len, y, {90, 90, 90});
    }
  return c;
}

Canvas lastFerry() {
  Canvas c(kW, kH);
  c.verticalGradient(0, 150, {60, 40, 70}, {230, 140, 80});
  // Centred on the horizon at y 150; the sea painted next covers the lower half, leaving a setting
  // sun.
  c.disc(390, 150, 34, {255, 210, 140});
  c.verticalGradient(150, kH - 1, {60, 50, 70}, {10, 14, 24});
  // Adding y to the sine shifts the crests from row to row. The 110 is kH - 150, so the glints
  // fade from about 0.245 at y 152 to 0.01 at y 256.
  for (int y = 152; y < kH; y += 4)
    for (int x = 0; x < kW; ++x)
      if (std::sin(x * 0.08 + y) > 0.6) c.blend(x, y, {255, 190, 120}, 0.25 * (1 - (y - 150) / 110.0));
  // the ferry in silhouette
  Rgb hull{16, 12, 18};
  for (int x = 120; x < 330; ++x) {
    // Only the left end slopes: the hull reaches down to y 160 at x 120 and levels out at 150 by x
    // 139.
    int top = 150, bottom = 160 + (x < 140 ? (140 - x) / 2 : 0);
    c.line(x, top - 12, x, bottom - 10, hull);
  }
  c.fillRect(160, 120, 290, 138, hull);
  c.fillRect(200, 104, 260, 120, hull);
  c.fillRect(236, 80, 248, 104, hull);
  for (int x = 168; x < 286; x += 10) c.fillRect(x, 126, x + 4, 130, {255, 200, 120});
  c.text(12, 236, "the last ferry, summer 1998  -  from T. Hallis's archive, box 41", {240, 220, 200});
  // age the photograph: warm tint and grain
  Random rng(21);
  // Grain follows the caption so that the lettering ages too; the frame stays free of it.
  c.noise(rng, 0.08);
  c.frame(0, 0, kW - 1, kH - 1, {40, 30, 20});
  return c;
}

}  // namespace

bool makePlayPictures(const std::string& game) {
  bool ok = true;
  // The .kvml files hold ordinary BMP data. With &= a failed write still lets the later pictures
  // be written, and the result stays false.
  ok &= writeBmp(game + "/kvn-mission/l01-firstlight/lantern-relay/files/lantern.kvml", lanternSign());
  ok &= writeBmp(game + "/kvn-mission/l06-pressroom/daily-wire/files/front-page.kvml", frontPage());
  ok &= writeBmp(game + "/kvn-mission-extra/tidewater/t03-museum/file.repository/last-ferry.kvml", lastFerry());
  return ok;
}
