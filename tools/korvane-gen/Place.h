// Where a generated campaign is made and how it gets to its place. It is
// written and proven in a private work folder beside OUT (made afresh, as
// mkdtemp does, so nothing planted can sit at any of its names), inside a scratch game
// folder of its own, and renamed into place only once proven: a failed
// proof leaves nothing at OUT, and a link or FIFO already at OUT.mod is
// replaced, never written through or opened.
#pragma once

#include <string>

namespace gen {

// What already sits at OUT and OUT.mod, and whether it may be replaced.
struct Existing {
  bool mayReplace = true;
  std::string refusal;  // why not, when mayReplace is false
};

// The mark korvane-gen leaves in every campaign folder it writes: a
// campaign without it (the shipped ones, an author's) is replaced only when
// asked. It holds the command line that made the campaign.
constexpr const char* kMarkFile = "korvane-gen.txt";
// What the game's job board shows of a campaign (Write.cpp says the lines).
constexpr const char* kJobFile = "job.txt";

// Looks at OUT (the campaign folder) and OUT.mod without following links
// or opening anything but a regular file. replace is --replace.
Existing examineTarget(const std::string& campaignFolder, const std::string& modFile, bool replace);

class WorkFolder {
 public:
  // Makes extra/.NAME.gen-XXXXXX with a scratch game folder in it: links
  // (platform::linkOrCopy) to everything of the game folder (the folder
  // above extra) but its mods, profiles and log, and an empty
  // kvn-mission-extra. "" or what failed.
  std::string make(const std::string& extra, const std::string& name);
  // Takes the work folder and everything in it away: the links of the
  // scratch game folder (never what they point to), an unproven campaign,
  // or what the proven one replaced.
  void remove();
  ~WorkFolder();

  const std::string& gameFolder() const { return game_; }          // the scratch game folder
  const std::string& campaignFolder() const { return campaign_; }  // its kvn-mission-extra/NAME
  const std::string& modFile() const { return mod_; }              // its kvn-mission-extra/NAME.mod

  // Renames the campaign over campaignFolder (what was there, a folder or
  // a link, goes into the work folder and is removed with it) and then the
  // mod file over modFile. "" or what failed.
  std::string moveIntoPlace(const std::string& campaignFolder, const std::string& modFile);

 private:
  std::string root_, game_, campaign_, mod_;
};

}  // namespace gen
