// A level's target map (273x135, shown at (7, 50)): sea and land drawn from
// noise, with the land raised under every host and under the player, so
// each marker sits on a coast, an island or a city. Known hosts get a small
// name tag; hosts the player must still discover get only their city lights.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Files.h"
#include "world/formats/MapMarkers.h"

namespace {

constexpr int kW = kTargetMapWidth, kH = kTargetMapHeight;
constexpr int kMapX = kTargetMapLeft, kMapY = kTargetMapTop;  // the window's place on the screen

struct ValueNoise {
  explicit ValueNoise(unsigned seed) {
    Random rng(seed);
    for (double& v : grid) v = rng.unit();
  }
  double at(double x, double y) const {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    double fx = x - xi, fy = y - yi;
    auto g = [&](int a, int b) { return grid[size_t(((b & 31) * 32) + (a & 31))]; };
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    double top = g(xi, yi) + (g(xi + 1, yi) - g(xi, yi)) * s(fx);
    double bottom = g(xi, yi + 1) + (g(xi + 1, yi + 1) - g(xi, yi + 1)) * s(fx);
    return top + (bottom - top) * s(fy);
  }
  double fractal(double x, double y) const {
    return 0.55 * at(x / 40, y / 40) + 0.3 * at(x / 16, y / 16) + 0.15 * at(x / 6, y / 6);
  }
  double grid[32 * 32];
};

Rgb tint(unsigned seed) {
  // every level its own hue of night-time land
  const Rgb hues[] = {{30, 70, 50}, {40, 62, 70}, {58, 62, 40}, {48, 50, 70}, {36, 70, 62}, {62, 50, 44}};
  return hues[seed % 6];
}

}  // namespace

bool makeMap(const std::string& game, const CampaignLevel& level, unsigned seed) {
  ValueNoise noise(seed * 7919u + 17u);
  Canvas c(kW, kH);
  Rgb landBase = tint(seed);

  struct Anchor {
    double x, y, r;
  };
  std::vector<Anchor> anchors;
  for (const MapHost& h : level.hosts) anchors.push_back({double(h.screenX - kMapX), double(h.screenY - kMapY), 16});
  if (level.homeFixed) anchors.push_back({double(level.playerX - kMapX), double(level.playerY - kMapY), 14});

  std::vector<double> height(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      double v = noise.fractal(x, y) - 0.52;
      for (const Anchor& a : anchors) {
        double d = std::hypot(x - a.x, y - a.y) / a.r;
        v += 0.45 * std::exp(-d * d);
      }
      height[size_t(y) * kW + x] = v;
    }

  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      double v = height[size_t(y) * kW + x];
      Rgb col;
      if (v < 0) {
        double depth = std::min(1.0, -v * 3);
        col = mix({8, 26, 40}, {2, 8, 16}, depth);
        if ((x + y * 3) % 11 == 0 && depth < 0.4) col = mix(col, {30, 70, 90}, 0.4);  // swell near shore
      } else {
        col = mix(scale(landBase, 0.55), landBase, std::min(1.0, v * 2.5));
        if (v > 0.3) col = mix(col, {90, 96, 80}, std::min(1.0, (v - 0.3) * 2));
      }
      c.set(x, y, col);
    }
  // coastline: land pixels next to the sea glow a little
  for (int y = 1; y < kH - 1; ++y)
    for (int x = 1; x < kW - 1; ++x) {
      bool land = height[size_t(y) * kW + x] >= 0;
      bool seaNext = height[size_t(y) * kW + x - 1] < 0 || height[size_t(y) * kW + x + 1] < 0 ||
                     height[size_t(y - 1) * kW + x] < 0 || height[size_t(y + 1) * kW + x] < 0;
      if (land && seaNext) c.set(x, y, {120, 170, 140});
    }
  // a faint latitude / longitude grid with coordinates
  for (int x = 0; x < kW; x += 34) c.line(x, 0, x, kH - 1, {90, 140, 120}, 0.18);
  for (int y = 0; y < kH; y += 27) c.line(0, y, kW - 1, y, {90, 140, 120}, 0.18);

  // roads between the player and the hosts, like the city's data lines
  Random rng(seed + 99);
  for (size_t i = 0; i + 1 < anchors.size(); ++i) {
    const Anchor& a = anchors[i];
    const Anchor& b = anchors[(i + 1) % anchors.size()];
    c.line(int(a.x), int(a.y), int(a.x), int(b.y), {150, 150, 110}, 0.22);
    c.line(int(a.x), int(b.y), int(b.x), int(b.y), {150, 150, 110}, 0.22);
  }
  // city lights around every host and the player's home
  for (const Anchor& a : anchors) {
    for (int k = 0; k < 26; ++k) {
      double ang = rng.unit() * 6.2832, dist = 2 + rng.unit() * 9;
      int x = int(a.x + std::cos(ang) * dist), y = int(a.y + std::sin(ang) * dist * 0.7);
      c.add(x, y, {255, 200, 110}, 0.35 + rng.unit() * 0.4);
    }
    c.disc(a.x, a.y, 4.5, {0, 0, 0}, 0.6);  // keep the marker readable
  }
  // name tags of the hosts the player knows from the start
  for (const MapHost& h : level.hosts) {
    if (!h.listed) continue;
    int x = h.screenX - kMapX + 6, y = h.screenY - kMapY - 13;
    int w = Canvas::textWidth(h.name);
    if (x + w > kW - 2) x = h.screenX - kMapX - 6 - w;
    if (y < 1) y = h.screenY - kMapY + 4;
    c.blendRect(x - 1, y + 1, x + w, y + 11, {0, 0, 0}, 0.55);
    c.text(x, y, h.name, h.isPublic ? Rgb{150, 200, 255} : Rgb{230, 230, 200});
  }
  if (level.homeFixed) {
    int x = level.playerX - kMapX + 7, y = level.playerY - kMapY - 2;
    if (x + 28 > kW) x = level.playerX - kMapX - 35;
    c.text(x, y, "home", {120, 255, 150});
  }
  c.frame(0, 0, kW - 1, kH - 1, {60, 120, 90});
  c.text(4, kH - 13, "VARNHOLM GRID", {110, 150, 130});
  return writeBmp(game + "/" + level.folder + "/targetmap.bmp", c);
}
