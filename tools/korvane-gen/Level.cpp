// One contract level: its hosts, goals and messages, and the walkthrough
// that wins it. The walkthrough is planned first as a list of actions; a
// small model of the game's clocks (cracker, decrypter, transfers, trace
// countdowns and the wear every attack and connection puts on a host)
// plays it at a typist's pace and sets the trace times so that every
// connection lasts long enough, with a margin that shrinks as the
// campaign gets harder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "Campaign.h"
#include "Canvas.h"
#include "Story.h"
#include "world/AttackSpeeds.h"
#include "world/ValueRanges.h"
#include "world/formats/MapMarkers.h"
#include "world/gvTargetHost.h"

namespace gen {

namespace {

// The model plays at a slow typist's pace, two keys a second, and every
// countdown it plans leaves at least kMarginSeconds at that pace.
constexpr double kTypistKey = 0.5;
constexpr double kMarginSeconds = 5;
// The message panel is 30 cells wide and its last cell stays empty.
constexpr size_t kMessageColumns = 29;

// The game's speeds, for the versions the store sells (a plan may ask for
// the version after the best).
int crackSecondsPerChar(int version) {
  return crackerSecondsPerChar(std::clamp(version, kPasswordCrackerVersions.low, kPasswordCrackerVersions.high));
}
int decryptBitsPerSecond(int version) {
  return decrypterBitsPerSecond(std::clamp(version, kKeyCrackerVersions.low, kKeyCrackerVersions.high));
}
// The longest password a cracker version breaks within its trace with a
// margin to spare: a crack of n characters ends after n x seconds per
// character plus the second it started in.
int crackerReach(int version) { return int(kCrackTraceSeconds - kMarginSeconds - 2) / crackSecondsPerChar(version); }
// The longest decryption, in seconds, that its trace leaves a margin after.
constexpr int kLongestDecrypt = int(kDecryptTraceSeconds - kMarginSeconds - 1);
int price(int version) {
  static const int kPrices[] = {0, 0, 2000, 4000, 8000, 12000};
  return kPrices[std::clamp(version, 0, 5)];
}
int bounceWeight(const std::string& type) {
  if (type == "FIREWALL") return 2;
  if (type == "ROUTER") return 3;
  if (type == "PROXY") return 4;
  return 1;
}

// The mechanics a level may use, drawn from a weighted pool; a level keeps
// the bits of those it used so that the next can weigh them.
enum : unsigned {
  kBounce = 1,       // a goal host whose trace is over in seconds without the bounce link
  kFileLogin = 2,    // a password too long to crack, in a note on a public host
  kCrackLogin = 4,   // a key too big to decrypt: log in with the cracked password
  kHidden = 8,       // a goal host off the map, named in a message
  kBuy = 16,         // a goal that needs the store's next cracker or decrypter
  kChain = 32,       // a file on one goal host holds the password of the next
  kDecoy = 64,       // a host that looks like the target, with a bonus on it
  kLeave = 128,      // a bank whose money cannot all be moved before its trace ends
  kFaster = 256,     // a firewall upgrade that opens a direct route instead of the bounce link
  kWatcher = 512,    // a host the rival set to log the player, with the log to delete
};

// A step of the walkthrough.
struct Action {
  // simulate and the script part of makeLevel both switch over these kinds, so a new kind needs a
  // case in each, with matching times. Logout takes no time of its own because Connect already
  // counts it.
  enum Kind { Crack, Decrypt, CrackLogin, Login, Connect, Logout, Recv, Update, Click, WaitFor } kind;
  int host = -1;
  std::string arg;  // Login: the note's name; Update: the code; WaitFor: the text; Recv: the file
  // Connect: the commands typed while connected, with what they wait for.
  struct Command {
    std::string line;
    std::string waitFor;  // "" = none
    double seconds = 0;   // how long the job runs
    // When noteName is set, the script gets a note line with both strings, and a later Login
    // refers to the same name with a $ in front.
    std::string noteName, noteText;
  };
  std::vector<Command> commands;
};

struct Plan {
  GenLevel level;
  std::vector<Action> actions;
  Cast cast;
  Company company;
  double slack = 1.5, pad = 5;
  int shortHost = -1;   // the host whose trace is too short without the bounce link
  int bounceHost = -1;  // the host to bounce through
  int exactHost = -1;   // the host whose connection the model times without slack
};

// What the model found when it played the plan.
struct Verdict {
  bool ok = true;
  int host = -1;         // the connection that is too short: its target
  bool bounced = false;  // ... and whether it went through the link
  double deficit = 0;    // seconds missing
  double levelSeconds = 0;
  double globalTrace = 0;
  double tightest = 1e9;  // the least a connection's countdown leaves, in seconds
  // Per host, of its first connection: the countdown it started with, the
  // seconds its jobs ran (a time no typist can save), and the bounce link's
  // share of the countdown.
  std::vector<double> countdown, work, linkShare;
};

// The extra key is Enter: "logout" counts as 7 keys, which is 1.75 seconds.
double typing(const std::string& line) { return (static_cast<double>(line.size()) + 1) * kTypistKey; }

Verdict simulate(const Plan& plan) {
  const GenLevel& level = plan.level;
  std::vector<int> trace;
  for (const GenHost& h : level.hosts) trace.push_back(h.trace);
  std::vector<bool> logged(level.hosts.size(), false);
  std::vector<int> link;
  int cracker = level.cracker, decrypter = level.decrypter, firewall = level.firewall;
  Verdict v;
  v.countdown.assign(level.hosts.size(), -1);
  v.work.assign(level.hosts.size(), 0);
  v.linkShare.assign(level.hosts.size(), 0);
  double clock = 2, global = 0;
  auto pass = [&](double seconds) {
    int n = 0;
    for (bool l : logged) n += l ? 1 : 0;
    global += n * seconds;
    clock += seconds;
  };
  auto wear = [&](int h) { trace[size_t(h)] = std::max(1, trace[size_t(h)] - trace[size_t(h)] / 5); };
  for (const Action& a : plan.actions) {
    const GenHost* host = a.host >= 0 ? &level.hosts[size_t(a.host)] : nullptr;
    switch (a.kind) {
      case Action::Crack:
      case Action::CrackLogin:
        pass(typing("crack " + host->name) + host->passwordLength * crackSecondsPerChar(cracker) + 2);
        if (cracker == 1) wear(a.host);
        if (a.kind == Action::CrackLogin) pass(typing("login " + host->name + " " + std::string(16, 'x')) + 1);
        break;
      case Action::Decrypt:
        pass(typing("decrypt " + host->name) + std::ceil(double(host->keyBits) / decryptBitsPerSecond(decrypter)) + 2);
        wear(a.host);
        break;
      case Action::Login: pass(typing("login " + host->secret + " " + host->name) + 1); break;
      case Action::Recv: pass(typing("recv " + a.arg)); break;
      case Action::Update:
        pass(typing("update " + a.arg));
        if (a.arg.rfind("crk", 0) == 0) ++decrypter;
        else if (a.arg.rfind("fwl", 0) == 0) ++firewall;
        else ++cracker;
        break;
      case Action::Click: link.push_back(a.host); pass(1); break;
      case Action::WaitFor: pass(3); break;
      case Action::Logout: break;
      case Action::Connect: {
        pass(typing("connect " + host->name));
        double need = typing("logout") + 1, work = 0;
        for (const Action::Command& c : a.commands) need += typing(c.line) + c.seconds + 0.3, work += c.seconds;
        int bonus = 0;
        for (int b : link) bonus += trace[size_t(b)] * bounceWeight(level.hosts[size_t(b)].type);
        const double countdown = double(trace[size_t(a.host)] + bonus) * firewall;
        if (v.countdown[size_t(a.host)] < 0) {
          v.countdown[size_t(a.host)] = countdown;
          v.work[size_t(a.host)] = work;
          v.linkShare[size_t(a.host)] = double(bonus) * firewall;
        }
        // A download's time is exact: its connection wants the pad only.
        const double wanted = a.host == plan.exactHost ? need + plan.pad : need * plan.slack + plan.pad;
        v.tightest = std::min(v.tightest, countdown - need);
        if (countdown < wanted && v.ok) {
          v.ok = false;
          v.host = a.host;
          v.bounced = !link.empty();
          v.deficit = wanted - countdown;
        }
        wear(a.host);
        for (int b : link) trace[size_t(b)] = std::max(1, trace[size_t(b)] - 3);
        if (host->password != "guest") logged[size_t(a.host)] = true;
        for (const Action::Command& c : a.commands)
          if (c.line == "killtrace") logged[size_t(a.host)] = false;
        pass(need);
        break;
      }
    }
  }
  pass(25);  // the 20 seconds before the level ends
  v.levelSeconds = clock;
  v.globalTrace = global;
  return v;
}

// Raises trace times until every connection of the plan is long enough.
bool fitTraces(Plan& plan) {
  // A round mends one connection and then plays the whole plan again, because a raised trace also
  // changes the wear and any bonus it lends. The 400 rounds put an end to a plan that does not
  // settle.
  for (int round = 0; round < 400; ++round) {
    const Verdict v = simulate(plan);
    if (v.ok) return true;
    GenHost& target = plan.level.hosts[size_t(v.host)];
    // The short host keeps its low trace and the link host gets the missing time instead. That
    // helps only a connection made after the click, hence the test of bounced; other hosts are
    // raised themselves.
    if (v.bounced && plan.bounceHost >= 0 && v.host == plan.shortHost) {
      GenHost& b = plan.level.hosts[size_t(plan.bounceHost)];
      // The factor 1.6 leaves room for the wear that comes before the connection, and rounding up
      // adds at least 1. With 10 seconds missing, a ROUTER and firewall 2, the trace grows by
      // ceil(16 / 6) = 3.
      b.trace += std::max(1, int(std::ceil(v.deficit * 1.6 / (bounceWeight(b.type) * plan.level.firewall))));
    } else {
      target.trace += std::max(1, int(std::ceil(v.deficit * 1.6 / plan.level.firewall)));
    }
    // A target above 900 seconds ends the search, and makeLevel then returns an empty level.
    if (target.trace > 900) return false;
  }
  return false;
}

// Map positions where no marker or name tag covers another, so every
// marker can be clicked alone and every name read. The rectangles are in
// the map picture's pixels, drawn as the asset generator draws them.
struct Box {
  int x0, y0, x1, y1;
  // The 2 demands a gap: a box that ends at 20 still hits one that starts at 22, but not one that
  // starts at 23.
  bool hits(const Box& o) const { return x0 <= o.x1 + 2 && o.x0 <= x1 + 2 && y0 <= o.y1 + 2 && o.y0 <= y1 + 2; }
};

std::vector<Box> boxesOf(int mapX, int mapY, const std::string& tag) {
  std::vector<Box> boxes = {{mapX - 7, mapY - 7, mapX + 7, mapY + 7}};
  if (!tag.empty()) {
    const int w = Canvas::textWidth(tag);
    // The tag goes to the upper right of the marker. It moves to the left when it would pass 271,
    // and below the marker when it would start above 1.
    int x = mapX + 6, y = mapY - 13;
    if (x + w > 271) x = mapX - 6 - w;
    if (y < 1) y = mapY + 4;
    boxes.push_back({x - 1, y, x + w + 1, y + 12});
  }
  return boxes;
}

// newHome: the level sets the player's marker (the first of a campaign);
// the later ones keep where the first put it.
void placeOnMap(Rng& rng, GenLevel& level, bool newHome) {
  std::vector<Box> taken;
  if (newHome) {
    level.playerX = rng.range(8, 40);
    level.playerY = rng.range(70, 110);
  }
  for (const Box& b : boxesOf(level.playerX + 3, level.playerY - 5, "home")) taken.push_back(b);
  for (GenHost& h : level.hosts) {
    const std::string tag = h.listed ? h.name : "";
    int bestX = 0, bestY = 0, bestHits = 1 << 30;
    for (int attempt = 0; attempt < 4000 && bestHits > 0; ++attempt) {
      const int x = rng.range(6, 255), y = rng.range(10, 122);
      int hits = 0;
      for (const Box& mine : boxesOf(x + 3, y, tag)) {
        if (mine.x0 < 1 || mine.x1 > 271 || mine.y1 > 120) hits += 5;  // off the map, or on its legend
        for (const Box& other : taken) hits += mine.hits(other) ? 1 : 0;
      }
      if (hits < bestHits) bestHits = hits, bestX = x, bestY = y;
    }
    h.x = bestX;
    h.y = bestY;
    for (const Box& b : boxesOf(bestX + 3, bestY, tag)) taken.push_back(b);
  }
}

// How the walkthrough gets into a host, as the goal line tells the player.
std::string howToEnter(const GenHost& h) {
  switch (h.entry) {
    case Entry::Public: return "connect to it";
    case Entry::NoPassword: return "decrypt it";
    case Entry::CrackLogin: return "crack it, then log in";
    case Entry::FileLogin: return "log in with its password";
    case Entry::Crack: break;
  }
  return h.keyBits > 0 ? "crack and decrypt it" : "crack it";
}

// Changes only a lower-case ASCII first letter; an empty string comes back as it is.
std::string capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Draws words until the scrambled form is printable throughout, because a blank in it would end a
// white-space-separated word early. The result is the stored form and plain receives the word
// itself. Rejected words use up draws as well.
std::string scrambled(Rng& rng, int length, std::string& plain) {
  for (;;) {
    plain = makeWord(rng, length);
    // Holds 63 characters and the end mark; the callers ask for at most 16.
    char text[64];
    std::snprintf(text, sizeof text, "%s", plain.c_str());
    scramblePassword(text);
    bool fine = true;
    for (size_t i = 0; i < plain.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c <= ' ' || c >= 127) fine = false;
    }
    if (fine) return std::string("XEC") + text;
  }
}

}  // namespace

GenLevel makeLevel(const GenCampaign& campaign, int index, int subSeed) {
  // The difficulty is in the seed of every level, so the three campaigns of
  // one seed meet different companies.
  const uint64_t salt = uint64_t(campaign.difficulty);
  Rng rng(uint64_t(campaign.seed) * 1000003ull + uint64_t(index) * 7919ull + uint64_t(subSeed) * 104729ull +
          salt * 15485863ull + 11);
  Plan plan;
  plan.cast = campaign.cast;
  const Cast& cast = campaign.cast;
  GenLevel& L = plan.level;

  // What the other levels use already.
  std::set<std::string> usedSlugs, usedNames, usedPasswords, usedGoalFiles;
  for (size_t i = 0; i < campaign.levels.size(); ++i) {
    if (int(i) == index) continue;
    const GenLevel& other = campaign.levels[i];
    for (const GenGoal& g : other.goals) usedGoalFiles.insert(g.file);
    usedNames.insert(other.names.begin(), other.names.end());
    usedPasswords.insert(other.passwords.begin(), other.passwords.end());
    const size_t dash = other.folder.find('-');
    if (dash != std::string::npos) usedSlugs.insert(other.folder.substr(dash + 1));
  }
  // What the campaign has said so far: a briefing or message takes the
  // template whose sentences are all new, so no sentence comes twice.
  std::set<std::string> saidBefore;
  for (int i = 0; i < index && i < int(campaign.levels.size()); ++i)
    saidBefore.insert(campaign.levels[size_t(i)].said.begin(), campaign.levels[size_t(i)].said.end());
  auto say = [&](const std::vector<std::string>& templates,
                 const std::vector<std::pair<std::string, std::string>>& with) {
    std::vector<size_t> fresh;
    size_t least = 0;
    int leastRepeats = 1 << 30;
    for (size_t i = 0; i < templates.size(); ++i) {
      int repeats = 0;
      for (const std::string& sentence : sentencesOf(fill(templates[i], with)))
        repeats += saidBefore.count(sentence) + L.said.count(sentence) > 0 ? 1 : 0;
      if (repeats == 0) fresh.push_back(i);
      if (repeats < leastRepeats) leastRepeats = repeats, least = i;
    }
    const size_t chosen = fresh.empty() ? least : fresh[size_t(rng.range(0, int(fresh.size()) - 1))];
    const std::string text = fill(templates[chosen], with);
    for (const std::string& sentence : sentencesOf(text)) L.said.insert(sentence);
    return text;
  };
  plan.company = pickCompany(rng, usedSlugs);
  // The arc: every contract closes in on the boss company, and the last one
  // is against it.
  const bool finale = index == campaign.levelCount - 1 && campaign.levelCount > 1;
  if (finale) {
    plan.company.name = cast.company;
    plan.company.slug = cast.companySlug;
    plan.company.trade = cast.companyTrade;
    plan.company.business = "runs " + cast.companyTrade;
  }
  // A rival who threatened the player in the contract before made good on
  // it: they tipped this company off, and its hosts trace faster.
  const bool tippedOff = index > 0 && campaign.levels[size_t(index - 1)].rivalThreat;
  const Company& co = plan.company;
  char folder[64];
  std::snprintf(folder, sizeof folder, "c%02d-%s", index + 1, co.slug.c_str());
  L.folder = folder;
  L.mapSeed = uint32_t(campaign.seed * 31u + uint32_t(index) * 7u + uint32_t(subSeed) + 3u);

  // How hard: along the campaign and with the option, 0 to 2.
  const int count = std::max(1, campaign.levelCount);
  const double along = count > 1 ? double(index) / (count - 1) : 0.0;
  const double option = campaign.difficulty == Difficulty::Easy ? 0 : campaign.difficulty == Difficulty::Normal ? 0.5 : 1.0;
  const double D = along + option;
  // Difficulty is in the choices a level asks for (which relay, what to buy,
  // what to leave on a bank), never in a countdown cut closer: every
  // connection of the right route keeps the same share of spare time.
  plan.slack = 1.4;
  plan.pad = 8;

  // What the player holds: the career's start, or what the contract before
  // left them with and its fee.
  if (index == 0) {
    const Career& c = campaign.start;
    L.cracker = std::clamp(c.cracker, 1, 4);
    L.decrypter = std::clamp(c.decrypter, 1, 5);
    L.modem = std::clamp(c.modem, 1, 4);
    L.firewall = std::clamp(c.firewall, 1, 5);
    // A player with less than the first minutes' charges gets an advance.
    L.money = c.money >= 0 ? std::max(c.money, kLeastStartMoney) : 200 + rng.range(0, 30) * 10;
  } else {
    const GenLevel& before = campaign.levels[size_t(index - 1)];
    if (before.folder.empty()) return GenLevel{};
    L.cracker = before.endCracker;
    L.decrypter = before.endDecrypter;
    L.modem = before.modem;
    L.firewall = before.endFirewall;
    L.money = before.endMoney + kContractFee;
    L.playerX = before.playerX;
    L.playerY = before.playerY;
  }

  // The goals and mechanics come from weighted pools: what the level before
  // used weighs less (or is left out), what the campaign has not taught yet
  // weighs more, so two seeds differ in shape and no level repeats the last.
  const GenLevel* before = index > 0 ? &campaign.levels[size_t(index - 1)] : nullptr;
  Rng pool(uint64_t(campaign.seed) * 2654435761ull + uint64_t(index) * 40503ull + salt * 977ull +
           uint64_t(subSeed) * 7ull + 1);
  auto draw = [&](std::vector<std::pair<int, int>> weighted, int count) {
    std::vector<int> drawn;
    for (int n = 0; n < count; ++n) {
      int total = 0;
      for (const auto& w : weighted) total += w.second;
      if (total <= 0) break;
      int at = pool.range(1, total);
      for (auto& w : weighted) {
        if (at <= w.second && w.second > 0) {
          drawn.push_back(w.first);
          w.second = 0;
          break;
        }
        at -= w.second;
      }
    }
    return drawn;
  };
  auto usedBefore = [&](unsigned mechanic) {
    for (int i = 0; i < index; ++i)
      if (campaign.levels[size_t(i)].mechanics & mechanic) return true;
    return false;
  };
  std::vector<int> kinds = {3};  // the first contract is a theft
  if (index > 0) {
    const int goals = 2;
    std::vector<std::pair<int, int>> weighted;
    for (int kind = 1; kind <= 5; ++kind) {
      bool last = false;
      for (int k : before->kinds) last |= k == kind;
      weighted.push_back({kind, last ? 1 : 4});
    }
    kinds = draw(weighted, goals);
  }
  // A rival's threat comes true one of two ways: the company is tipped off
  // and its hosts trace faster, or the rival has a host of the company log
  // the player, and that log is one more file to delete.
  const bool watcher = tippedOff && pool.chance(50);
  const bool fastTraces = tippedOff && !watcher;
  const size_t watcherGoal = kinds.size();
  if (watcher) kinds.push_back(2);
  unsigned mechanics = 0;
  if (index > 0) {
    int sinceBuy = index;
    for (int i = index - 1; i >= 0 && (campaign.levels[size_t(i)].mechanics & kBuy) == 0; --i) sinceBuy = index - i;
    std::vector<std::pair<int, int>> weighted;
    for (unsigned m : {kBounce, kFileLogin, kCrackLogin, kHidden, kBuy, kChain, kDecoy, kLeave, kFaster}) {
      int w = usedBefore(m) ? 3 : 6;
      if (before->mechanics & m) w = 0;  // taught by the level before
      if (m == kBounce && index < (option >= 1 ? 1 : 2)) w = 0;
      // The mechanics that ask for a choice weigh more as the campaign and
      // the option get harder.
      if (m == kBounce || m == kLeave || m == kDecoy || m == kFaster) w = int(w * (1 + D));
      if (m == kHidden && kinds.size() < 2) w = 0;
      if (m == kBuy) w = sinceBuy >= 3 ? 12 : 0;  // a purchase every few contracts
      // A chain runs from a host the player connects to into the next goal.
      if (m == kChain && (kinds.size() < 2 || kinds[0] == 4)) w = 0;
      // The faster route is a firewall that makes a bounce link needless: it
      // comes once the bounce link is known and when the player can pay for
      // it without going broke.
      // (The download that outlasts the trace is one a first modem and a
      // first firewall make long; later versions make any file too short.)
      if (m == kFaster && (!usedBefore(kBounce) || L.firewall != 1 || L.modem != 1 ||
                           L.money < price(L.firewall + 1) + 400))
        w = 0;
      weighted.push_back({int(m), w});
    }
    const int count = 1 + (D > 0.6 ? 1 : 0) + (D > 1.3 ? 1 : 0);
    for (int m : draw(weighted, count)) mechanics |= unsigned(m);
    // One host cannot be reached two ways: a chain's second goal is neither
    // hidden nor behind a note of its own.
    if (mechanics & kChain) mechanics &= ~(kHidden | kFileLogin);
    if (mechanics & kFaster) mechanics &= ~(kBuy | kBounce);
  }
  const bool faster = mechanics & kFaster;
  const bool bounce = (mechanics & kBounce) || faster;
  const bool fileLogin = mechanics & kFileLogin;
  const bool crackLogin = mechanics & kCrackLogin;
  const bool hidden = mechanics & kHidden;
  const bool chain = mechanics & kChain;
  const bool decoy = mechanics & kDecoy;
  const bool leave = mechanics & kLeave;
  // A purchase: a decrypter or a cracker. What it costs is balanced against
  // what the player holds and one cash machine's transfer; a purchase out of
  // reach waits for a later level.
  enum class Buy { None, Decrypter, Cracker } buy = Buy::None;
  if (mechanics & kBuy) {
    const bool crackerFirst = pool.chance(50);
    if (crackerFirst && L.cracker < 4) buy = Buy::Cracker;
    else if (L.decrypter < 5) buy = Buy::Decrypter;
    else if (L.cracker < 4) buy = Buy::Cracker;
    const int cost = buy == Buy::Cracker ? price(L.cracker + 1) : price(L.decrypter + 1);
    if (buy != Buy::None && cost > L.money + 800 * L.modem - 300) buy = Buy::None;
  }

  std::set<std::string> levelNames;
  auto newName = [&](const std::string& role) {
    std::string name = co.slug + "-" + role;
    for (int n = 2; usedNames.count(name) || levelNames.count(name); ++n) name = co.slug + "-" + role + std::to_string(n);
    levelNames.insert(name);
    return name;
  };
  auto newPassword = [&](int length, bool scramble, std::string& plain) {
    for (;;) {
      std::string word;
      std::string stored = scramble ? scrambled(rng, length, word) : (word = makeWord(rng, length));
      if (usedPasswords.count(word) || L.passwords.count(word)) continue;
      L.passwords.insert(word);
      plain = word;
      return stored;
    }
  };
  auto randomToken = [&](int reach) {
    std::vector<int> lengths;
    for (int n = 4; n <= std::min(16, reach); n += 4) lengths.push_back(n);
    // Harder levels take the longest the cracker manages.
    const int n = rng.chance(40) ? lengths.back() : rng.pick(lengths);
    char token[8];
    std::snprintf(token, sizeof token, "rn%02d", n);
    return std::pair<std::string, int>(token, n);
  };
  auto keyFor = [&](int version, int minSeconds) {
    const int seconds = std::clamp(minSeconds + int(along * 3) + rng.range(0, 3), minSeconds, kLongestDecrypt);
    return decryptBitsPerSecond(version) * seconds - rng.range(0, 3) * 8;
  };
  // A host entered with a password read from a file: one longer than the
  // level's cracker breaks in time, and a key of its decrypter's.
  auto enterByFile = [&](GenHost& h) {
    const int length = rng.range(std::max(crackerReach(L.cracker) + 1, 9), 16);
    h.password = newPassword(std::min(length, 16), true, h.secret);
    h.passwordLength = int(h.secret.size());
    h.entry = Entry::FileLogin;
    h.keyBits = keyFor(L.decrypter, 6);
  };
  // A host that is cracked and decrypted with the software of the level.
  auto crackable = [&](GenHost& h) {
    h.entry = Entry::Crack;
    const int reach = crackerReach(L.cracker);
    // The random passwords are 4, 8, 12 or 16 characters; a cracker that
    // reaches none of them in time gets a word.
    if (reach >= 4 && rng.chance(55)) {
      const auto token = randomToken(reach);
      h.password = token.first;
      h.passwordLength = token.second;
    } else {
      const int length = rng.range(std::min(reach, 3 + int(along * 3)), reach);
      h.password = newPassword(length, rng.chance(60), h.secret);
      h.passwordLength = length;
    }
    h.keyBits = rng.chance(12) ? 0 : keyFor(L.decrypter, 3);
  };
  auto addHost = [&](const std::string& role, const std::string& type) -> int {
    GenHost h;
    h.name = newName(role);
    h.type = type;
    h.trace = fastTraces ? rng.range(6, 20) : rng.range(12, 40);
    L.hosts.push_back(h);
    return int(L.hosts.size()) - 1;
  };
  auto junkFile = [&](GenHost& h) {
    GenFile f;
    f.name = fileNameFor(rng, "junk", co);
    f.text = fileText(rng, "junk", co, cast, rng.range(120, 400));
    for (const GenFile& e : h.files)
      if (e.name == f.name) return;
    h.files.push_back(f);
  };
  auto motd = [&](GenHost& h, const std::string& text) { h.files.push_back({"motd.txt", wrap(text, 60)}); };

  static const std::vector<std::string> kMainTypes = {"NORMAL", "E-COMMERCE", "PPP"};
  static const std::vector<std::string> kHardTypes = {"FIREWALL", "ROUTER", "PROXY"};

  // The goal hosts.
  struct GoalHost {
    int kind;
    int host;
    std::string file;
  };
  std::vector<GoalHost> goalHosts;
  for (size_t g = 0; g < kinds.size(); ++g) {
    const int kind = kinds[g];
    const std::string type = kind == 4 ? kHardTypes[size_t((index + int(g)) % 3)]
                                       : kMainTypes[size_t((index + int(g)) % 3)];
    const int h = addHost(g == watcherGoal && watcher ? rng.pick(std::vector<std::string>{"monitor", "watch", "logger", "tap"})
                                                      : roleFor(rng, kind),
                          type);
    crackable(L.hosts[size_t(h)]);
    if (kind == 2 && rng.chance(30) && L.hosts[size_t(h)].keyBits > 0) {
      L.hosts[size_t(h)].password = "none";
      L.hosts[size_t(h)].entry = Entry::NoPassword;
    }
    if (kind == 4 && L.hosts[size_t(h)].keyBits == 0) L.hosts[size_t(h)].keyBits = keyFor(L.decrypter, 3);
    goalHosts.push_back({kind, h, ""});
  }

  // A public host: the company's lobby, and where a careless employee keeps
  // a password.
  int lobby = -1;
  if (fileLogin || rng.chance(40)) {
    lobby = addHost(rng.pick(std::vector<std::string>{"lobby", "news", "public", "info"}), "NORMAL");
    GenHost& p = L.hosts[size_t(lobby)];
    p.password = "guest";
    p.entry = Entry::Public;
    p.keyBits = 0;
    motd(p, "Welcome to " + co.name + ". Visitors: please sign in at the front desk.");
    junkFile(p);
  }
  int fileLoginHost = -1;
  std::string noteFile;
  if (fileLogin) {
    // The first goal host that is not a hacking goal gets a long password
    // that lives in a note on the lobby server.
    for (const GoalHost& g : goalHosts)
      if (g.kind != 4 && L.hosts[size_t(g.host)].entry == Entry::Crack) {
        fileLoginHost = g.host;
        break;
      }
    if (fileLoginHost >= 0) {
      GenHost& h = L.hosts[size_t(fileLoginHost)];
      enterByFile(h);
      noteFile = fileNameFor(rng, "note", co);
      GenHost& p = L.hosts[size_t(lobby)];
      p.files.push_back({noteFile, wrap(fill(rng,
                                             {"Back from leave on Monday. For whoever covers my shift:\n\n"
                                              "{host} password: {pw}\n\nDon't tell IT I left this here.\n",
                                              "Handover notes\n\n- water the plants\n- {host} password: {pw}\n"
                                              "- the printer jams, kick it\n"},
                                             {{"host", h.name}, {"pw", h.secret}}),
                                        60)});
    }
  }
  // A chain: the password of the second goal host is written in a file on
  // the first, so the first must be entered before the second.
  int chainHost = -1;
  std::string chainFile;
  if (chain && goalHosts.size() >= 2 && goalHosts[0].kind != 4) {
    chainHost = goalHosts[1].host;
    GenHost& h = L.hosts[size_t(chainHost)];
    enterByFile(h);
    chainFile = fileNameFor(rng, "chain", co);
    L.hosts[size_t(goalHosts[0].host)].files.push_back(
        {chainFile, wrap(fill(rng,
                              {"Access list - do not share\n\nuser: root\n{host} password: {pw}\n",
                               "IT handover\n\nThe new box is {host}.\n{host} password: {pw}\nChange it after the audit.\n",
                               "Backup job settings\n\ntarget = {host}\n{host} password: {pw}\nschedule = nightly\n"},
                              {{"host", h.name}, {"pw", h.secret}}),
                         60)});
  }
  int crackLoginHost = -1;
  if (crackLogin && L.decrypter < 5) {
    for (size_t g = goalHosts.size(); g-- > 0;) {
      GenHost& h = L.hosts[size_t(goalHosts[g].host)];
      if (h.entry != Entry::Crack || goalHosts[g].host == fileLoginHost) continue;
      crackLoginHost = goalHosts[g].host;
      const int reach = crackerReach(L.cracker);
      if (reach >= 4) {
        const auto token = randomToken(reach);
        h.password = token.first;
        h.passwordLength = token.second;
      } else {
        h.passwordLength = reach;
        h.password = newPassword(reach, rng.chance(60), h.secret);
      }
      h.entry = Entry::CrackLogin;
      // Too big for any decrypter the player can afford here, never too
      // big for the best one.
      h.keyBits = std::min(4096, decryptBitsPerSecond(L.decrypter) * 16 * 2 + rng.range(1, 20) * 8);
      if (h.keyBits <= decryptBitsPerSecond(L.decrypter) * kDecryptTraceSeconds) h.keyBits = 4096;
      break;
    }
  }
  // The host that needs the store's next version.
  int buyHost = -1;
  std::string buyCode;
  int buyPrice = 0;
  if (buy != Buy::None) {
    for (const GoalHost& g : goalHosts)
      if (L.hosts[size_t(g.host)].entry == Entry::Crack) buyHost = g.host;
    if (buyHost < 0) buy = Buy::None;
  }
  if (buy != Buy::None) {
    GenHost& h = L.hosts[size_t(buyHost)];
    h.entry = Entry::Crack;
    if (buy == Buy::Decrypter) {
      h.keyBits = std::min(4096, keyFor(L.decrypter + 1, 9));
      if (h.keyBits <= decryptBitsPerSecond(L.decrypter) * kDecryptTraceSeconds)
        h.keyBits = decryptBitsPerSecond(L.decrypter + 1) * kLongestDecrypt;
      buyCode = "crk" + std::to_string(L.decrypter + 1) + "0";
      buyPrice = price(L.decrypter + 1);
    } else {
      // Longer than the cracker in hand breaks in time, within the next one's reach.
      h.passwordLength = crackerReach(L.cracker + 1);
      h.password = newPassword(h.passwordLength, rng.chance(60), h.secret);
      if (h.keyBits == 0) h.keyBits = keyFor(L.decrypter, 3);
      buyCode = "pc" + std::to_string(L.cracker + 1) + "0";
      buyPrice = price(L.cracker + 1);
    }
  }

  const bool moneyGoal = buy == Buy::None && !faster && (index % 2 == 1 || index == count - 1 || leave);
  // The bank machine that pays for it all.
  int atm = -1, transfer = 0;
  const int gain = moneyGoal ? (300 + 50 * rng.range(0, 6) + int(350 * index * (0.8 + 0.4 * option))) / 50 * 50 : 0;
  if (buyPrice > 0) {
    // The per-minute charge keeps running until the purchase.
    transfer = std::max(0, buyPrice - L.money + 100 + 80);
  }
  if (moneyGoal) {
    transfer = std::min(gain, 800 * L.modem);
  }
  if (transfer > 0) {
    atm = addHost(rng.pick(std::vector<std::string>{"atm", "till", "cashpoint", "treasury"}), "ATM");
    GenHost& a = L.hosts[size_t(atm)];
    crackable(a);
    a.money = transfer + 50 * rng.range(4, 30);
    motd(a, co.name + " cash services. All transfers are logged.");
  }

  // A decoy: a host named and typed like the first goal host, which holds
  // nothing the client wants but a bonus in cash for a player with the time.
  int decoyHost = -1, bonus = 0;
  if (decoy) {
    const GoalHost& g = goalHosts.front();
    decoyHost = addHost(roleFor(rng, g.kind), L.hosts[size_t(g.host)].type);
    GenHost& d = L.hosts[size_t(decoyHost)];
    crackable(d);
    bonus = 50 * rng.range(4, 14);
    d.money = bonus;
    junkFile(d);
    junkFile(d);
  }

  // The bounce link: a router, firewall or proxy, and a goal host whose own
  // trace is over in a few seconds.
  if (bounce) {
    plan.bounceHost = addHost(rng.pick(std::vector<std::string>{"relay", "uplink", "switch", "gateway"}),
                              kHardTypes[size_t(rng.range(0, 2))]);
    crackable(L.hosts[size_t(plan.bounceHost)]);
    L.hosts[size_t(plan.bounceHost)].trace = rng.range(4, 10);
    // A download is the best short host: the job alone outlasts its trace,
    // however fast the player types.
    for (int pass = 0; pass < 2 && plan.shortHost < 0; ++pass)
      for (const GoalHost& g : goalHosts)
        if (g.kind != 4 && g.host != buyHost && g.host != chainHost && (pass == 1 || g.kind == 3)) {
          plan.shortHost = g.host;
          break;
        }
    if (plan.shortHost >= 0) L.hosts[size_t(plan.shortHost)].trace = rng.range(2, 4);
  }
  // The faster route: the next firewall doubles every countdown, enough to
  // fetch the file directly; without it (or the bounce link) the download
  // alone outlasts the trace.
  std::string fasterCode;
  int fasterPrice = 0;
  if (faster && plan.shortHost >= 0 && L.hosts[size_t(plan.shortHost)].entry != Entry::FileLogin) {
    for (const GoalHost& g : goalHosts)
      if (g.host == plan.shortHost && g.kind == 3) {
        fasterCode = "fwl" + std::to_string(L.firewall + 1) + "0";
        fasterPrice = price(L.firewall + 1);
      }
  }

  // The goals' files and texts.
  std::vector<std::pair<std::string, std::string>> fields = {
      {"company", co.name}, {"trade", co.trade}, {"business", co.business}, {"fixer", cast.fixer}, {"handle", cast.fixerHandle},
      {"rival", cast.rival}, {"Rival", capitalised(cast.rival)}, {"rival2", cast.rival2},
      {"Rival2", capitalised(cast.rival2)}, {"boss", cast.company}};
  std::string tasks;  // the briefing's middle
  // A goal's file is named as no other goal of the campaign names one, so
  // no two goal lines read alike.
  std::set<std::string> levelGoalFiles;
  auto goalFile = [&](const std::string& purpose) {
    std::string name = fileNameFor(rng, purpose, co);
    for (int tries = 0; tries < 50 && (usedGoalFiles.count(name) || levelGoalFiles.count(name)); ++tries)
      name = fileNameFor(rng, purpose, co);
    levelGoalFiles.insert(name);
    return name;
  };
  for (GoalHost& g : goalHosts) {
    GenHost& h = L.hosts[size_t(g.host)];
    GenGoal goal;
    goal.kind = g.kind;
    goal.host = h.name;
    goal.file = "-";
    switch (g.kind) {
      case 3: {
        g.file = goalFile("steal");
        int size = rng.range(60, 300);
        if (!fasterCode.empty() && g.host == plan.shortHost) {
          // Long enough that half of the countdown the next firewall gives
          // is shorter than the download.
          size = 4750 - 10 * rng.range(0, 5);
          plan.exactHost = g.host;
        } else if (g.host == plan.shortHost) {
          // The download takes longer than the host's trace; on harder levels
          // long enough that only the right bounce link buys the time.
          const int beyond = D >= 1.0 ? rng.range(12, 30) : rng.range(4, 9);
          size = std::min(4000, 50 * L.modem * (h.trace * L.firewall + beyond));
        }
        h.files.push_back({g.file, fileText(rng, "steal", co, cast, size)});
        goal.file = g.file;
        goal.title = "Download " + g.file;
        goal.detail = "from " + h.name + " to your own machine";
        std::vector<std::string> asks = {
            "The file {file} sits on {host}; I want a copy of it on your machine, nothing less.",
            "Download {file} from {host}: the client pays for what is in it, not for how you get it.",
            "{host} keeps {file}. Bring me a copy of {file} and leave the original where it is.",
            "There is a file called {file} on {host}: copy it to your machine, the client wants to read it tonight.",
            "What the client wants is {file}, on {host}: download it and the hard part is done.",
            "{company} would rather nobody saw {file}. It is on {host}; download it."};
        if (!finale) asks.push_back("Get me {file} from {host}. It is the {company} ledger of everything they did for {boss}.");
        tasks += say(asks, {{"file", g.file}, {"host", h.name}, {"company", co.name}, {"boss", cast.company}});
        std::vector<std::string> thanks = {
            "from: {handle}\n\nGot it. Read it later, get out first.\n\n{sign}",
            "from: {handle}\n\n{file} is with me now. Close the connection and breathe.\n\n{sign}",
            "from: {handle}\nsubject: the file\n\nReceived, all of it. The client will be pleased.\n\n{sign}",
            "from: {handle}\n\nThe copy came through clean. Nobody at {company} noticed.\n\n{sign}",
            "from: {handle}\n\nThat file is worth every minute you spent on it. Do not spend more.\n\n{sign}",
            "from: {handle}\n\nI have it. Whatever else you do tonight, do it quickly.\n\n{sign}",
            "from: {handle}\nsubject: got it\n\nSafe on my side. Tidy up and go.\n\n{sign}",
            "from: {handle}\n\n{file} arrived. I will have it read by morning.\n\n{sign}",
            "from: {handle}\n\nA fine copy of {file}. {company} will miss nothing, and that is the point.\n\n{sign}"};
        if (!finale)
          thanks.push_back("from: {handle}\nsubject: received\n\nThat is the file. {boss} paid {company} for more "
                           "than its books say, and now we can prove it.\n\n{sign}");
        L.messages.push_back({GenMessage::Held, 0, 0, g.file, "-", "got-" + co.slug + ".pm",
                              wrap(say(thanks, {{"handle", cast.fixerHandle}, {"boss", cast.company}, {"company", co.name},
                                                {"file", g.file}, {"sign", cast.fixerSign}}),
                                   kMessageColumns)});
        break;
      }
      case 1: {
        g.file = goalFile("place");
        L.repository.push_back({g.file, fileText(rng, "place", co, cast, 0)});
        junkFile(h);
        goal.file = g.file;
        goal.title = "Upload " + g.file;
        goal.detail = "to " + h.name + " (recv it first)";
        tasks += say({"Put {file} on {host}, where every {company} employee reads it. Type recv {file} to take "
                      "it from my drop, then upload it.",
                      "I have written {file}: recv it from my drop and upload it to {host}.",
                      "{file} is waiting in my drop (recv {file}). It belongs on {host}, for all of {company} to see.",
                      "Take {file} from my drop with recv and leave it on {host}. Let {company} find it in the morning."},
                     {{"file", g.file}, {"host", h.name}, {"company", co.name}});
        L.messages.push_back({GenMessage::Upload, 0, 0, g.file, h.name, "placed-" + co.slug + ".pm",
                              wrap(say({"from: {handle}\n\nThe notice is up. Give it an hour and the whole "
                                        "floor will have read it.\n\n{sign}",
                                        "from: {handle}\n\nIt is on their server. {company} will spend the week "
                                        "explaining it.\n\n{sign}",
                                        "from: {handle}\n\nUploaded and seen. The phones at {company} are already "
                                        "ringing.\n\n{sign}",
                                        "from: {handle}\n\nGood, it is up. Let them try to take it down quietly.\n\n{sign}",
                                        "from: {handle}\n\nThe file is in place. Someone will read it over coffee.\n\n{sign}",
                                        "from: {handle}\n\n{file} is where they will see it. Now we wait.\n\n{sign}",
                                        "from: {handle}\n\nI can see {file} on their server from here. Nice work.\n\n{sign}"},
                                       {{"handle", cast.fixerHandle}, {"sign", cast.fixerSign}, {"company", co.name},
                                        {"file", g.file}}),
                                   kMessageColumns)});
        break;
      }
      case 2: {
        if (watcher && &g == &goalHosts[watcherGoal]) {
          // The rival's logger: every connection of the player, kept for them.
          g.file = goalFile("watch");
          std::string log = "session log - copy to " + cast.rivalHandle + "\n\n";
          while (log.size() < 260) {
            char line[64];
            std::snprintf(line, sizeof line, "%02d:%02d  inbound from %d.%d.%d.%d\n", rng.range(0, 23), rng.range(0, 59),
                          rng.range(11, 220), rng.range(0, 255), rng.range(0, 255), rng.range(1, 254));
            log += line;
          }
          h.files.push_back({g.file, log});
          junkFile(h);
          goal.file = g.file;
          goal.title = "Delete " + g.file;
          goal.detail = "from " + h.name + " (del): the rival's log of you";
          tasks += say({"{Rival} made good on their threat: {host} logs every connection you make tonight, in "
                              "{file}, and they read it. Delete {file} (del) before you finish.",
                              "{Rival} kept their word. They set {host} to write down where you come from, in {file}. "
                              "Get into {host} and delete it."},
                        {{"file", g.file}, {"host", h.name}, {"Rival", capitalised(cast.rival)}});
          L.messages.push_back({GenMessage::Deleted, 0, 0, g.file, h.name, "logger-" + co.slug + ".pm",
                                wrap(say({"from: {handle}\n\nThe rival's logger is blind again. They will "
                                          "not like that.\n\n{sign}",
                                          "from: {handle}\n\n{file} is gone, and {rival} are guessing again.\n\n{sign}",
                                          "from: {handle}\n\nNo more log of you on {host}. Well done.\n\n{sign}"},
                                         {{"handle", cast.fixerHandle}, {"sign", cast.fixerSign}, {"file", g.file},
                                          {"host", h.name}, {"rival", cast.rival}}),
                                     kMessageColumns)});
          h.msgConnect = wrap(say({"from: {from}\n\nFound our little logger? We warned you about {company}.",
                                   "from: {from}\n\nSo you found it. {company} still knows your face.",
                                   "from: {from}\n\nToo late. We read the log of {company} an hour ago."},
                                  {{"from", cast.rivalHandle}, {"company", co.name}}),
                              kMessageColumns);
          break;
        }
        g.file = goalFile("remove");
        h.files.push_back({g.file, fileText(rng, "remove", co, cast, rng.range(200, 500))});
        junkFile(h);
        goal.file = g.file;
        goal.title = "Delete " + g.file;
        goal.detail = "from " + h.name + " (del)";
        tasks += say({"On {host} there is {file}, and our names are in it: delete it (del) and nothing else.",
                      "Someone at {company} logged our visits in {file} on {host}. Make {file} gone.",
                      "{file} on {host} holds what their guards saw of us. Delete {file}.",
                      "Get onto {host} and delete {file} (del); it should never have been written.",
                      "{company} security wrote us up in {file}, on {host}: del it."},
                     {{"file", g.file}, {"host", h.name}, {"company", co.name}});
        L.messages.push_back({GenMessage::Deleted, 0, 0, g.file, h.name, "gone-" + co.slug + ".pm",
                              wrap(say({"from: {handle}\n\nThe log is gone. Nobody saw us.\n\n{sign}",
                                        "from: {handle}\n\nClean. That one would have cost us.\n\n{sign}",
                                        "from: {handle}\n\nNo more record of us there. Good work.\n\n{sign}",
                                        "from: {handle}\n\nDeleted. {company} will find a gap where the evidence was.\n\n{sign}",
                                        "from: {handle}\n\nIt is gone, and their backups never had it.\n\n{sign}",
                                        "from: {handle}\n\nThat file will not embarrass anyone now.\n\n{sign}",
                                        "from: {handle}\n\n{file} is no more. Good riddance.\n\n{sign}",
                                        "from: {handle}\n\nGone from {host}, and nobody the wiser.\n\n{sign}"},
                                       {{"handle", cast.fixerHandle}, {"sign", cast.fixerSign}, {"company", co.name},
                                        {"file", g.file}, {"host", h.name}}),
                                   kMessageColumns)});
        break;
      }
      case 4: {
        goal.title = "Hack " + h.name;
        goal.detail = "the " + h.type + " of " + co.name + ": " + howToEnter(h);
        tasks += say({"Break into {host}, the {type} in front of {company}; I only need it hacked.",
                      "Hack {host} ({type}); {Rival} tried it last week and got traced.",
                      "The client wants {host}, a {type}, opened up: hack it, you need not connect.",
                      "{host} guards the {company} network. Hack {host} and leave it be.",
                      "Open {host} for the client, the {type} that {company} trusts most.",
                      "All I need from {company} is {host} hacked; the client does the rest."},
                      {{"host", h.name}, {"type", h.type}, {"company", co.name}, {"Rival", capitalised(cast.rival)}});
        junkFile(h);
        break;
      }
      case 5: {
        h.files.push_back({fileNameFor(rng, "remove", co), fileText(rng, "remove", co, cast, rng.range(100, 300))});
        junkFile(h);
        goal.title = "Wipe " + h.name;
        goal.detail = "leave no " + co.name + " file on it (rehash)";
        tasks += say({"{company} keeps copies of everything on {host}: wipe it, connect and rehash.",
                      "Empty {host}, every file of it: connect and rehash.",
                      "Nothing may stay on {host}: connect and rehash it, and every file goes.",
                      "{host} holds the {company} scratch copies. Wipe {host} clean with rehash.",
                      "The client wants {host} empty by morning: rehash it."},
                      {{"host", h.name}, {"company", co.name}});
        break;
      }
    }
    if (!tasks.empty()) tasks += "\n\n";
    L.goals.push_back(goal);
  }

  // Hosts that are only there to be found, of the types the level lacks.
  static const std::vector<std::string> kAllTypes = {"NORMAL", "ATM", "E-COMMERCE", "FIREWALL", "PPP", "PROXY", "ROUTER"};
  const int decoys = std::min(3, int(D) + (index % 2));
  for (int k = 0; k < decoys; ++k) {
    const std::string type = kAllTypes[size_t((index * 3 + k * 2) % 7)];
    const int h = addHost(roleFor(rng, 0), type);
    crackable(L.hosts[size_t(h)]);
    if (type == "ATM") L.hosts[size_t(h)].money = 50 * rng.range(2, 12);
    junkFile(L.hosts[size_t(h)]);
  }
  if (hidden && goalHosts.size() >= 2) L.hosts[size_t(goalHosts[1].host)].listed = false;

  // The walkthrough.
  auto attack = [&](int h) {
    const GenHost& host = L.hosts[size_t(h)];
    if (host.entry == Entry::Crack || host.entry == Entry::CrackLogin) {
      Action a{Action::Crack, h, "", {}};
      if (host.entry == Entry::CrackLogin) a.kind = Action::CrackLogin;
      plan.actions.push_back(a);
    }
    if ((host.entry == Entry::Crack || host.entry == Entry::NoPassword) && host.keyBits > 0)
      plan.actions.push_back({Action::Decrypt, h, "", {}});
  };
  auto connect = [&](int h, std::vector<Action::Command> commands) {
    plan.actions.push_back({Action::Connect, h, "", std::move(commands)});
    plan.actions.push_back({Action::Logout, h, "", {}});
  };
  if (hidden && goalHosts.size() >= 2) {
    // The fixer's first message names the host the map does not show.
    plan.actions.push_back({Action::WaitFor, -1, L.hosts[size_t(goalHosts[1].host)].name, {}});
  }
  if (plan.bounceHost >= 0 && fasterCode.empty()) attack(plan.bounceHost);
  if (atm >= 0) {
    attack(atm);
    connect(atm, {{"transfer " + std::to_string(transfer), "Wire transfer completed.", double(transfer) / (20 * L.modem) + 0.5, "", ""}});
  }
  if (decoyHost >= 0) {
    // The bonus is taken on the way: the walkthrough shows it can be.
    attack(decoyHost);
    connect(decoyHost, {{"transfer " + std::to_string(bonus), "Wire transfer completed.", double(bonus) / (20 * L.modem) + 0.5, "", ""}});
  }
  if (!buyCode.empty()) plan.actions.push_back({Action::Update, -1, buyCode, {}});
  if (!fasterCode.empty()) plan.actions.push_back({Action::Update, -1, fasterCode, {}});
  // The goal hosts after the purchase, which the model and the script both
  // count with the new version.
  for (const GoalHost& g : goalHosts)
    if (g.host != fileLoginHost && g.host != chainHost) attack(g.host);
  if (fileLoginHost >= 0) {
    const GenHost& h = L.hosts[size_t(fileLoginHost)];
    Action::Command cat{"cat " + noteFile, "", 0.5, "pw" + std::to_string(fileLoginHost), h.name + " password:"};
    connect(lobby, {cat});
    plan.actions.push_back({Action::Login, fileLoginHost, "pw" + std::to_string(fileLoginHost), {}});
  }
  if (plan.bounceHost >= 0 && fasterCode.empty()) plan.actions.push_back({Action::Click, plan.bounceHost, "", {}});
  for (const GoalHost& g : goalHosts) {
    std::vector<Action::Command> commands;
    const bool chainSource = chainHost >= 0 && g.host == goalHosts.front().host;
    if (chainSource) {
      const GenHost& next = L.hosts[size_t(chainHost)];
      commands.push_back({"cat " + chainFile, "", 0.5, "pw" + std::to_string(chainHost), next.name + " password:"});
    }
    switch (g.kind) {
      case 3:
        for (const GenFile& f : L.hosts[size_t(g.host)].files)
          if (f.name == g.file)
            commands.push_back({"download " + g.file, "File saved on localhost.",
                                double(f.text.size()) / (50 * L.modem) + 0.5, "", ""});
        break;
      case 1:
        plan.actions.push_back({Action::Recv, -1, g.file, {}});
        commands.push_back({"upload " + g.file, "File saved on remote host.", 100.0 / (50 * L.modem) + 0.5, "", ""});
        break;
      case 2: commands.push_back({"del " + g.file, "", 0.3, "", ""}); break;
      case 5: commands.push_back({"rehash", "rehashed!", 0.3, "", ""}); break;
      default: break;
    }
    if (!commands.empty()) connect(g.host, commands);
    if (chainSource) plan.actions.push_back({Action::Login, chainHost, "pw" + std::to_string(chainHost), {}});
  }
  if (!fasterCode.empty()) {
    // The short host's trace is the least that leaves the walkthrough its
    // margin with the next firewall, so that without it the download alone
    // outlasts the trace.
    GenHost& sh = L.hosts[size_t(plan.shortHost)];
    for (int round = 0; round < 400; ++round) {
      const Verdict v = simulate(plan);
      if (v.ok || v.host != plan.shortHost) break;
      ++sh.trace;
    }
  }
  // The global trace: long levels with many logged hosts clean up after
  // themselves.
  if (!fitTraces(plan)) return GenLevel{};
  if (simulate(plan).globalTrace > 1200) {
    for (Action& a : plan.actions)
      if (a.kind == Action::Connect && L.hosts[size_t(a.host)].password != "guest")
        a.commands.push_back({"killtrace", "global trace at", 0.3, "", ""});
    if (!fitTraces(plan) || simulate(plan).globalTrace > 1800) return GenLevel{};
  }
  const Verdict fitted = simulate(plan);
  if (!fasterCode.empty()) {
    // The least a player wears it down is the one decryption.
    const size_t sh = size_t(plan.shortHost);
    auto leastWorn = [&](const GenHost& h) { return h.keyBits > 0 ? h.trace - std::max(1, h.trace / 5) : h.trace; };
    if (leastWorn(L.hosts[sh]) * L.firewall >= fitted.work[sh]) return GenLevel{};
    // The slower route the briefing names too: the relay, hacked and
    // bounced through, as the model plays it.
    Plan slow = plan;
    slow.actions.clear();
    for (const Action& a : plan.actions) {
      if (a.kind == Action::Update && a.arg == fasterCode) {
        slow.actions.push_back({Action::Crack, plan.bounceHost, "", {}});
        if (L.hosts[size_t(plan.bounceHost)].keyBits > 0) slow.actions.push_back({Action::Decrypt, plan.bounceHost, "", {}});
        slow.actions.push_back({Action::Click, plan.bounceHost, "", {}});
        continue;
      }
      slow.actions.push_back(a);
    }
    if (!fitTraces(slow)) return GenLevel{};
    for (size_t h = 0; h < L.hosts.size(); ++h) L.hosts[h].trace = std::max(L.hosts[h].trace, slow.level.hosts[h].trace);
    const Verdict again = simulate(plan);
    if (!again.ok || leastWorn(L.hosts[sh]) * L.firewall >= again.work[sh]) return GenLevel{};
  }
  // Which host to bounce through: a second relay of a lighter type whose
  // share of the countdown leaves the download longer than the trace.
  int wrongRelay = -1;
  if (plan.bounceHost >= 0 && fasterCode.empty() && plan.shortHost >= 0 && D >= 1.0) {
    const size_t sh = size_t(plan.shortHost);
    const std::string& right = L.hosts[size_t(plan.bounceHost)].type;
    const std::string type = right == "FIREWALL" ? "PPP" : right == "ROUTER" ? "FIREWALL" : rng.pick(std::vector<std::string>{"FIREWALL", "ROUTER"});
    const double own = double(L.hosts[sh].trace) * L.firewall;  // before any wear
    const int most = int((fitted.work[sh] - own) / (bounceWeight(type) * L.firewall)) - 1;
    if (most >= 3 && fitted.countdown[sh] > 0) {
      wrongRelay = addHost(rng.pick(std::vector<std::string>{"bridge", "tunnel", "hop", "link"}), type);
      crackable(L.hosts[size_t(wrongRelay)]);
      L.hosts[size_t(wrongRelay)].trace = rng.range(std::max(1, most / 2), most);
    }
  }
  // A bank that holds far more than one connection moves before its trace
  // ends: the player takes what the job needs and leaves the rest.
  if (leave && atm >= 0 && fitted.countdown[size_t(atm)] > 0) {
    GenHost& a = L.hosts[size_t(atm)];
    const double longest = std::max(fitted.countdown[size_t(atm)], double(a.trace) * L.firewall);
    const int full = int(std::ceil((longest + 15) * 20 * L.modem / 50.0)) * 50;
    a.money = std::max(a.money, full + 50 * rng.range(0, 20));
  }

  // Every minute of level time costs $10: the money goal is what is left at
  // the end, and the account never runs dry.
  {
    const Verdict& v = fitted;
    const int charges = 10 * (int(std::ceil(v.levelSeconds * 1.2 / 60)) + 2);
    const int end = L.money + transfer + bonus - buyPrice - fasterPrice - charges;
    if (end < 30) return GenLevel{};
    L.endMoney = end;
    L.tightest = int(std::min(v.tightest, 999.0));
    if (moneyGoal) {
      // The decoy's bonus is the player's own: the fee never needs it.
      L.moneyGoal = end - bonus - 10 * rng.range(0, 5);
      if (L.moneyGoal < L.money + 50) return GenLevel{};
    }
  }

  // What this level used, for the pools of the next.
  L.kinds = kinds;
  L.mechanics = (plan.bounceHost >= 0 ? kBounce : 0u) | (fileLoginHost >= 0 ? kFileLogin : 0u) |
                (crackLoginHost >= 0 ? kCrackLogin : 0u) | (hidden && goalHosts.size() >= 2 ? kHidden : 0u) |
                (buyCode.empty() ? 0u : kBuy) | (chainHost >= 0 ? kChain : 0u) | (decoyHost >= 0 ? kDecoy : 0u) |
                (leave && atm >= 0 ? kLeave : 0u) | (fasterCode.empty() ? 0u : kFaster);
  L.endCracker = L.cracker + (buy == Buy::Cracker ? 1 : 0);
  L.endFirewall = L.firewall + (fasterCode.empty() ? 0 : 1);
  L.endDecrypter = L.decrypter + (buy == Buy::Decrypter ? 1 : 0);
  placeOnMap(rng, L, index == 0);

  // The messages of the story.
  const GenHost* hiddenHost = hidden && goalHosts.size() >= 2 ? &L.hosts[size_t(goalHosts[1].host)] : nullptr;
  {
    std::string text = "from: " + cast.fixerHandle + "\nsubject: " + co.name + "\n\n";
    if (hiddenHost)
      text += say({"The host you will not find on the map is {host}: type its name, it answers.",
                   "One more: {host}, which is not on your map but is there.",
                   "{host} is on no map of yours. Type the name {host} yourself.",
                   "Look for {host}: the map leaves it out."},
                  {{"host", hiddenHost->name}}) + "\n\n";
    text += say({"{Rival} are sniffing around {company} too. Be quick.",
                 index == 0 ? "Payment when it is done." : "Payment as usual when it is done.",
                 "Keep your connections short. {company} pays people to read logs.",
                 "{company} changed its passwords last month. Not all of them.",
                 "The night shift at {company} starts at ten. Be out before then.",
                 "Nobody at {company} expects visitors tonight. Keep it that way.",
                 "If it goes wrong at {company}, log out and call me. Do not improvise.",
                 "The client asked for you by name. Do not make me regret it.",
                 "Watch the trace, not the clock. The clock costs money, the trace costs more.",
                 "{company} bought new firewalls. The people who run them are old."},
                fields);
    text += "\n\n" + cast.fixerSign;
    L.messages.insert(L.messages.begin(), GenMessage{GenMessage::Timed, 0, 3, "", "", "brief-" + co.slug + ".pm", wrap(text, kMessageColumns)});
  }
  {
    // A threat always comes true in the next contract, so there is none in
    // the last one, nor in one that pays for a threat already.
    static const std::vector<std::string> kThreats = {
        "from: unknown\n\nThis is {rival}. {company} is our job. Walk away while you can.",
        "from: unknown\n\nHeard you took the {company} job. {Rival} do not share. {boss} does not forget faces either.",
        "from: unknown\n\n{Rival} here. Finish {company} and we make a call you will not like.",
        "from: unknown\n\nLast warning from {rival}. Touch {company} and the next job goes badly for you."};
    static const std::vector<std::string> kWarnings = {
        "from: {handle}\n\nIf {rival} call you, do not answer. They work for {boss} now.",
        "from: {handle}\n\n{Rival} are asking about you in the usual places. Let them ask.",
        "from: {handle}\n\nWord is {boss} hired extra eyes this month. Stay sharp, log out early.",
        "from: {rival2}\n\nNo hard feelings about {company}. We only want to know who pays you.",
        "from: {handle}\n\n{Rival2} lost a member to a trace last night. Mind yours.",
        "from: {handle}\n\nSomeone asked me about {company} today. I said nothing.",
        "from: {handle}\n\nThe client paid early. That never happens; do not get careless.",
        "from: {handle}\n\n{Rival} had a bad week. A bad week makes people reckless.",
        "from: {rival2}\n\nWe heard about {company}. Tidy work, for a beginner.",
        "from: {handle}\n\nThe police radios are busy tonight, but not with you. Keep it so.",
        "from: {handle}\n\nI paid a man at {boss} for a list of its servers. He lied about half of them."};
    const int minute = rng.range(10, 50);
    L.rivalThreat = !finale && !tippedOff && rng.chance(45);
    L.messages.push_back({GenMessage::Timed, 1, minute, "", "", "rival-" + co.slug + ".pm",
                          wrap(say(L.rivalThreat ? kThreats : kWarnings, fields), kMessageColumns)});
  }
  if (finale) {
    // The last word of the campaign, when the player is inside the boss
    // company: sent once its first goal host is hacked, however it was.
    std::string& note = L.hosts[size_t(goalHosts.front().host)].msgHacked;
    note = wrap(say({"from: {handle}\nsubject: the last job\n\nYou are inside {boss}. Every contract led here, "
                     "and tonight the city reads what they did. Finish it clean. It was good working with you.\n\n{sign}",
                     "from: {handle}\nsubject: the end of it\n\nThis is {boss} from the inside. Everything we took "
                     "this season points here. Finish the job, and then we both disappear for a while.\n\n{sign}",
                     "from: {handle}\nsubject: inside\n\nYou made it into {boss}. The city will read about "
                     "this for a year. Finish it, and thank you.\n\n{sign}"},
                    {{"handle", cast.fixerHandle}, {"boss", cast.company}, {"sign", cast.fixerSign}}),
                kMessageColumns);
  }
  if (atm >= 0) {
    L.hosts[size_t(atm)].msgHacked =
        wrap(say({"from: {handle}\n\nThe cash machine is open. Take what the job needs, not more.\n\n{sign}",
                  "from: {handle}\n\n{atm} is yours: move the money and get out.\n\n{sign}",
                  "from: {handle}\n\nYou are in {atm}: count twice, transfer once.\n\n{sign}",
                  "from: {handle}\n\n{atm} has opened, and every transfer there is logged: keep it short.\n\n{sign}",
                  "from: {handle}\n\nThe bank of {company} is open: take the fee and close the door behind you.\n\n{sign}",
                  "from: {handle}\n\nMoney from {atm}, as planned: take it and log out.\n\n{sign}",
                  "from: {handle}\n\nThe till of {company} is open to you now; do not linger at {atm}.\n\n{sign}"},
                 {{"handle", cast.fixerHandle}, {"sign", cast.fixerSign}, {"atm", L.hosts[size_t(atm)].name},
                  {"company", co.name}}),
             kMessageColumns);
  }

  // The briefing.
  {
    char head[160];
    std::snprintf(head, sizeof head, "CONTRACT %d OF %d - %s", index + 1, campaign.levelCount, co.name.c_str());
    std::string upper = head;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::string intro = upper + "\n\n";
    // No two contracts of a campaign open or close alike: say() takes the
    // openings and sign-offs the campaign has not used.
    static const std::vector<std::string> kOpenings = {
        "{fixer} here. {company} {business} for {boss}, and the client wants what they hide.",
        "A new job from {fixer}. {company} {business} for {boss}; the client wants them hurt.",
        "{fixer} again. The road to {boss} runs through {company}, which {business}.",
        "Work from {fixer}. {company} {business}, and half of what it earns goes to {boss}.",
        "{fixer} with another one. {boss} leans on {company}, which {business}.",
        "Next on the list of {fixer}: {company}. It {business} for {boss} and keeps careless records.",
        "{fixer} calling. {company} {business}, or says it does; {boss} owns the rest of it.",
        "Another contract, {fixer} speaking. {company} {business} and answers to {boss}.",
        "{fixer} has a job for you. {company} {business}, and {boss} signs its cheques.",
        "It is {fixer}. Tonight it is {company}, which {business} with the money of {boss}."};
    static const std::vector<std::string> kFirstOpenings = {
        "{fixer} here, with a first job. {company} {business} for {boss}, and the client wants what they hide.",
        "A first job from {fixer}. {company} {business} for {boss}; the client wants them hurt.",
        "Your first contract, from {fixer}. {company} {business}, and {boss} stands behind it.",
        "{fixer}, with work for someone new. {company} {business} for {boss}."};
    static const std::vector<std::string> kLastOpenings = {
        "This is the last one, from {fixer}: {boss} itself. Every job so far led to its door.",
        "The last job, from {fixer}. No more front companies: tonight it is {boss}.",
        "{fixer} with the final contract. {boss} {business}, and tonight we open its books."};
    intro += say(finale ? kLastOpenings : index == 0 ? kFirstOpenings : kOpenings, fields) + "\n\n";
    if (fastTraces)
      intro += say({"{Rival} made good on their threat: they tipped off {company}, and its hosts trace faster "
                    "tonight; keep every connection short.",
                    "{Rival} kept their promise and warned {company}: its traces are quicker tonight, so plan your "
                    "connections.",
                    "Thanks to {Rival}, {company} expects you, and its traces run short tonight.",
                    "{company} was told you are coming ({Rival} again): every trace there is short tonight."},
                   fields) +
               "\n\n";
    intro += tasks;
    if (fileLoginHost >= 0)
      intro += "The password of " + L.hosts[size_t(fileLoginHost)].name +
               " is too long for your cracker, but the staff are careless: read the files on " +
               L.hosts[size_t(lobby)].name + " (cat) and log in with login PASSWORD HOST.\n\n";
    if (crackLoginHost >= 0)
      intro += say({"The key of {host} is {bits} bits, more than your decrypter breaks in time. Crack the password "
                    "of {host}, then log in with what the cracker found: a right password opens the key too.",
                    "No decrypter of yours breaks the {bits}-bit key of {host} in time. Crack its password and log "
                    "in to {host} with it (login PASSWORD {host}); the key opens with it.",
                    "{host} hides behind a {bits}-bit key. Skip it: crack the password of {host} and log in with "
                    "what the cracker shows."},
                   {{"host", L.hosts[size_t(crackLoginHost)].name},
                    {"bits", std::to_string(L.hosts[size_t(crackLoginHost)].keyBits)}}) +
               "\n\n";
    if (!buyCode.empty()) {
      const GenHost& h = L.hosts[size_t(buyHost)];
      if (buy == Buy::Decrypter)
        intro += "The key of " + h.name + " is " + std::to_string(h.keyBits) + " bits: you need the next decrypter (update " +
                 buyCode + ", $" + std::to_string(buyPrice) + ").";
      else
        intro += "The password of " + h.name + " is " + std::to_string(h.passwordLength) +
                 " characters: you need the next cracker (update " + buyCode + ", $" + std::to_string(buyPrice) + ").";
      if (atm >= 0) intro += " Take the money from " + L.hosts[size_t(atm)].name + " (transfer) first.";
      intro += "\n\n";
    } else if (L.moneyGoal > 0) {
      intro += "Also, my fee: bring your account to $" + std::to_string(L.moneyGoal) + "; " +
               L.hosts[size_t(atm)].name + " holds enough (transfer).\n\n";
    }
    if (chainHost >= 0) {
      const GenHost& first = L.hosts[size_t(goalHosts.front().host)];
      intro += say({"The password of {next} is too long for your cracker, but the admins of {first} keep it "
                          "written down there. Get into {first} first, read {file} (cat) and log in to {next} with "
                          "login PASSWORD {next}.",
                          "{next} cannot be cracked in time. Its password sits in {file} on {first}: enter {first}, "
                          "cat the file, and log in with login PASSWORD {next}."},
                    {{"next", L.hosts[size_t(chainHost)].name}, {"first", first.name}, {"file", chainFile}}) +
               "\n\n";
    }
    if (decoyHost >= 0)
      intro += say({"Do not be fooled by {decoy}: it looks like {host}, but nothing we want is on it. It does "
                    "hold ${bonus} that nobody counts. Take it from {decoy} if you have the time (transfer); the fee "
                    "does not depend on it.",
                    "{decoy} is a decoy, set up to look like {host}. Its one use is ${bonus} of loose cash: "
                    "yours if you want the extra connection.",
                    "{company} set up {decoy} to catch people looking for {host}. It holds ${bonus}, if you want "
                    "to risk a connection for it."},
                    {{"decoy", L.hosts[size_t(decoyHost)].name}, {"host", L.hosts[size_t(goalHosts.front().host)].name},
                     {"bonus", std::to_string(bonus)}, {"company", co.name}}) +
               "\n\n";
    if (leave && atm >= 0)
      intro += say({"{atm} holds ${money}, far more than one connection moves before its trace ends. Take what "
                    "you need from {atm} and leave the rest.",
                    "Do not get greedy at {atm}: a transfer of all its ${money} outlasts the trace. Take what "
                    "the job needs from it.",
                    "The ${money} on {atm} would take longer to move than its trace lasts. Take what you need and "
                    "let {atm} keep the rest."},
                    {{"atm", L.hosts[size_t(atm)].name}, {"money", std::to_string(L.hosts[size_t(atm)].money)}}) +
               "\n\n";
    if (plan.bounceHost >= 0 && plan.shortHost >= 0) {
      const GenHost& shortHost = L.hosts[size_t(plan.shortHost)];
      const GenHost& relay = L.hosts[size_t(plan.bounceHost)];
      if (!fasterCode.empty()) {
        intro += "The trace on " + shortHost.name + " is over in seconds, and the file is big. Two ways: hack " +
                 relay.name + " (a " + relay.type + ") and click its marker on the map, so the connection bounces " +
                 "through it, or buy the next firewall (update " + fasterCode + ", $" + std::to_string(fasterPrice) +
                 "): it doubles every countdown, enough to fetch the file directly. The firewall is quicker, and it "
                 "stays yours.\n\n";
      } else if (wrongRelay >= 0) {
        const GenHost& wrong = L.hosts[size_t(wrongRelay)];
        const bool rightFirst = rng.chance(50);
        const GenHost& a = rightFirst ? relay : wrong;
        const GenHost& b = rightFirst ? wrong : relay;
        intro += "The trace on " + shortHost.name + " is over in seconds. Two hosts could carry a bounce link: " +
                 a.name + " (a " + a.type + ") and " + b.name + " (a " + b.type + "). Only one of them buys the time " +
                 shortHost.name + " needs: scan both (point at their markers), hack the right one and click its marker.\n\n";
      } else {
        intro += "The trace on " + shortHost.name + " is over in seconds. Hack " + relay.name + " (a " + relay.type +
                 ") first and click its marker on the map: connections through it take much longer to trace.\n\n";
      }
    }
    if (hiddenHost)
      intro += say({"One host of {company} is not on your map; my first message names it.",
                    "A host you need at {company} is not on the map; my first message gives its name.",
                    "The map of {company} does not show every host: wait for my message, it names the one you need.",
                    "{company} keeps one host off the map, and my first message names it."},
                   fields) +
               "\n\n";
    if (index == 0) {
      // The first contract says how: the commands in the order they work.
      for (const GoalHost& g : goalHosts) {
        const GenHost& h = L.hosts[size_t(g.host)];
        if (h.entry != Entry::Crack) continue;
        intro += "How: type crack " + h.name + " and watch the cracker line until the password is found";
        if (h.keyBits > 0) intro += ", then decrypt " + h.name + " for its " + std::to_string(h.keyBits) + "-bit key";
        intro += ". A hacked host takes connect " + h.name + "; ls lists its files, and logout leaves before the trace "
                 "runs out.\n\n";
      }
    }
    std::vector<std::string> signOffs = {"Good luck.", "Do not get traced.", "Log out early.", "Be quick and be quiet.",
                                         "Call me when it is done.", "Leave no names behind.", "Mind the trace.",
                                         "Talk soon.", "Do it clean.", "No heroics.", "Stay out of the logs.",
                                         "Until the next one."};
    if (index > 0) signOffs.push_back("Same fee as always.");
    if (finale) signOffs = {"One last time: good luck.", "Finish it.", "Make it count."};
    intro += say(signOffs, {}) + "\n" + cast.fixerSign;
    L.intro = wrap(intro, 76);
  }

  // The walkthrough as korvane-play lines.
  std::vector<std::string>& s = L.script;
  s.push_back("# " + L.folder + ": made by korvane-gen from seed " + std::to_string(campaign.seed) + ", sub-seed " +
              std::to_string(subSeed));
  s.push_back("level " + L.folder);
  s.push_back("wait 2");
  int cracker = L.cracker, decrypter = L.decrypter;
  for (const Action& a : plan.actions) {
    const GenHost* host = a.host >= 0 ? &L.hosts[size_t(a.host)] : nullptr;
    switch (a.kind) {
      case Action::WaitFor: s.push_back("waitfor " + a.arg); break;
      case Action::Crack:
      case Action::CrackLogin:
        s.push_back("type crack " + host->name);
        s.push_back("wait " + std::to_string(host->passwordLength * crackSecondsPerChar(cracker) + 2));
        if (a.kind == Action::CrackLogin) {
          const std::string note = "pw" + std::to_string(a.host);
          s.push_back("note " + note + " match  :");
          s.push_back("type login $" + note + " " + host->name);
          s.push_back("waitfor system pasword matches");
        }
        break;
      case Action::Decrypt:
        s.push_back("type decrypt " + host->name);
        s.push_back("wait " + std::to_string(int(std::ceil(double(host->keyBits) / decryptBitsPerSecond(decrypter))) + 2));
        break;
      case Action::Login:
        s.push_back("type login $" + a.arg + " " + host->name);
        s.push_back("waitfor system pasword matches");
        break;
      case Action::Connect:
        s.push_back("type connect " + host->name);
        s.push_back("waitfor connection established.");
        for (const Action::Command& c : a.commands) {
          s.push_back("type " + c.line);
          if (!c.waitFor.empty()) s.push_back("waitfor " + c.waitFor);
          if (!c.noteName.empty()) s.push_back("note " + c.noteName + " " + c.noteText);
        }
        break;
      case Action::Logout: s.push_back("type logout"); break;
      case Action::Recv: s.push_back("type recv " + a.arg); break;
      case Action::Update:
        s.push_back("type update " + a.arg);
        s.push_back("waitfor code accepted.");
        if (a.arg.rfind("crk", 0) == 0) ++decrypter;
        else if (a.arg.rfind("pc", 0) == 0) ++cracker;
        break;
      case Action::Click:
        s.push_back("click " + std::to_string(host->x + kHostMarkerOffsetX) + " " +
                    std::to_string(host->y + kHostMarkerOffsetY));
        s.push_back("wait 1");
        break;
    }
  }

  for (const GenHost& h : L.hosts) L.names.insert(h.name);
  return L;
}

}  // namespace gen
