// What korvane-gen makes: a campaign of contract levels, held in memory
// until it is written out in the ordinary level format. Every level also
// carries the walkthrough that proves it can be won.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace gen {

enum class Difficulty { Easy, Normal, Hard };

// How the walkthrough gets into a host.
enum class Entry {
  Public,      // "guest": open to everyone
  NoPassword,  // "none": only the key is in the way
  Crack,       // crack the password, decrypt the key
  CrackLogin,  // crack the password, then log in with what the cracker showed (the key is too big)
  FileLogin,   // log in with a password found in a file on another host
};

struct GenFile {
  std::string name;
  std::string text;  // its size in bytes is its size in Mb in the game
};

struct GenHost {
  std::string name;
  std::string type;      // NORMAL, ATM, E-COMMERCE, FIREWALL, PPP, PROXY, ROUTER
  std::string password;  // as system.def holds it: guest, none, rn04..rn16, XEC..., or the word
  std::string secret;    // the password itself, when the level knows it
  int passwordLength = 0;
  int keyBits = 0;
  int money = 0;
  int trace = 30;
  int x = 0, y = 0;  // map position, as in system.def
  bool listed = true;
  Entry entry = Entry::Crack;
  std::vector<GenFile> files;
  std::string msgConnect;  // msg_connect.pm, "" for none
  std::string msgHacked;   // msg_hacked.pm
};

struct GenGoal {
  std::string file;  // "-" when unused
  std::string host;  // "-" when unused
  int kind = 0;      // 1 place, 2 remove, 3 steal, 4 hack, 5 wipe
  std::string title, detail;
};

// A private message: timed (minutes, seconds), or sent when a file is on a
// host (upload), gone from it (deleted) or held by the player (held).
struct GenMessage {
  enum Kind { Timed, Upload, Deleted, Held } kind = Timed;
  int minutes = 0, seconds = 0;
  std::string file, host;  // for the file messages
  std::string pm;          // the message file's name in pm/
  std::string text;
};

// What a player holds: money and the software versions. A career starts
// from the player who took the job and carries from contract to contract.
struct Career {
  int money = -1;  // -1: a new player's, made up from the seed
  int cracker = 1, decrypter = 1, modem = 1, firewall = 1;
};

// The fee every contract after the first pays on its completion: a level
// without level.ini keeps what the player holds and adds this much.
constexpr int kContractFee = 500;
// The least a career starts with: a player holding less gets an advance.
constexpr int kLeastStartMoney = 300;

struct GenLevel {
  std::string folder;  // the level folder's name, e.g. "c03-kessel"
  // What the player holds at the start (level.ini of the first level; the
  // later ones keep it) and, as the model plays it at two keys a second,
  // at the end.
  int cracker = 1, decrypter = 1, modem = 1, firewall = 1;
  int money = 500;
  int endMoney = 0, endCracker = 1, endDecrypter = 1, endFirewall = 1;
  int tightest = 0;  // seconds the tightest connection leaves at two keys a second
  bool rivalThreat = false;  // a rival threatened the player: the next contract pays for it
  std::vector<int> kinds;    // the goal kinds drawn for it
  unsigned mechanics = 0;    // the mechanics it uses (bits of Level.cpp's pool)
  int playerX = 20, playerY = 60;  // as in level.ini
  std::vector<GenHost> hosts;
  int moneyGoal = 0;
  std::vector<GenGoal> goals;
  std::vector<GenMessage> messages;
  std::vector<GenFile> repository;
  std::string intro;
  std::vector<std::string> script;  // the walkthrough, korvane-play lines
  unsigned mapSeed = 1;
  // What must differ between the levels of a campaign.
  std::set<std::string> names;      // host names
  std::set<std::string> passwords;  // passwords written as words
  std::set<std::string> said;       // the sentences of its briefing and messages
};

// The people of a campaign: the fixer who hands out the contracts, two rival
// crews, and the company the contracts close in on.
struct Cast {
  std::string fixer, fixerHandle, fixerSign;
  std::string rival, rivalHandle, rival2;
  std::string company, companySlug, companyTrade;
};

struct GenCampaign {
  uint32_t seed = 0;
  int levelCount = 0;
  Difficulty difficulty = Difficulty::Normal;
  Career start;  // what the player holds when the first contract starts
  Cast cast;
  std::vector<GenLevel> levels;
  std::vector<int> subSeeds;  // the sub-seed each level was made from
};

const char* difficultyName(Difficulty d);

// A deterministic generator (the same seed always gives the same campaign).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(next() % uint64_t(hi - lo + 1)); }
  bool chance(int percent) { return range(1, 100) <= percent; }
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(range(0, static_cast<int>(v.size()) - 1))];
  }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(range(0, int(i) - 1))]);
  }

 private:
  uint64_t state_;
};

// The cast of a campaign, from its seed.
Cast makeCast(uint32_t seed);
// Level number index (0 = first) of the campaign from a sub-seed; names and
// passwords already used by the other levels are avoided.
GenLevel makeLevel(const GenCampaign& campaign, int index, int subSeed);

// Writes the campaign folder (LevelList.txt, the levels, their maps and
// walkthroughs) and the mod file beside it. Returns "" or what failed.
std::string writeCampaign(const GenCampaign& campaign, const std::string& campaignFolder, const std::string& modFile);
std::string writeLevel(const GenCampaign& campaign, int index, const std::string& campaignFolder);
// Writes text as a new file at path (its folders made), never through a
// link or into a FIFO that sat there. False when it cannot.
bool writeNewFile(const std::string& path, const std::string& text);
// The walkthrough script's file of a level, inside the campaign folder.
std::string scriptPath(const std::string& campaignFolder, const GenLevel& level);

}  // namespace gen
