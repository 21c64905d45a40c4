// The pictures of the game, drawn from code. Each function writes its files
// below the game folder and returns false when a file could not be written.
#pragma once

#include <string>

#include "Campaign.h"
#include "Canvas.h"

struct Palette {
  std::string title = "Phosphor";
  Rgb backdrop{4, 12, 8}, panel{8, 24, 16}, frame{40, 160, 90}, accent{120, 240, 160}, label{90, 200, 130},
      dim{20, 60, 40};
};

// Reads a skin's palette.txt ("name r g b" lines, "title Name"); missing
// entries keep the default phosphor colours.
Palette readPalette(const std::string& path);

bool makeShellPictures(const std::string& game);
bool makeIcons(const std::string& game);
bool makeDesktopIcons(const std::string& game);
bool makeSkin(const std::string& game, const std::string& skin, const Palette& p);
bool makeMap(const std::string& game, const CampaignLevel& level, unsigned seed);
bool makePlayPictures(const std::string& game);

// Shared scenery.
void drawSkyline(Canvas& c, int baseY, int maxHeight, Rgb body, Rgb windows, unsigned seed);
void drawGrid(Canvas& c, int step, Rgb colour, double alpha);
