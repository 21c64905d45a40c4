// The cast of a campaign: one fixer, two rival crews, one company.
#include "Campaign.h"
#include "Story.h"

namespace gen {

// Turns a campaign seed into the set of names the story is told with, and a difficulty into its
// word. makeCast seeds its own generator and takes five draws in a fixed order, so a seed keeps
// its cast as long as the tables and the order of the draws stay as they are. A difficulty other
// than Easy or Hard gives "normal".
const char* difficultyName(Difficulty d) {
  switch (d) {
    case Difficulty::Easy: return "easy";
    case Difficulty::Hard: return "hard";
    default: return "normal";
  }
}

Cast makeCast(uint32_t seed) {
  Rng rng(uint64_t(seed) * 2 + 1);
  struct Person {
    const char* name;
    const char* handle;
    const char* sign;
  };
  static const std::vector<Person> kFixers = {
      {"Ilse Marrow", "ilse", "- I."},       {"Tomas Vey", "vey", "- V"},          {"Odile Brask", "odile", "- O."},
      {"Quen Arlo", "quen", "- Q"},          {"Hattie Sorrel", "hattie", "- H."}, {"Bram Castellan", "bram", "- B"},
      {"Noor Halvey", "noor", "- N."},       {"Sefton Cray", "cray", "- C"}};
  static const std::vector<std::pair<const char*, const char*>> kRivals = {
      {"Gannet Row", "gannet"},   {"the Lowtide crew", "lowtide"}, {"Nine Sparrows", "sparrow"},
      {"the Ashgrove kids", "ashgrove"}, {"Cinder Union", "cinder"}, {"the Mireside boys", "mireside"}};
  static const std::vector<std::pair<const char*, const char*>> kCompanies = {
      {"Orison Holdings", "orison"}, {"Valcourt Group", "valcourt"}, {"Meridale Trust", "meridale"},
      {"Sunhollow Corporation", "sunhollow"}, {"Tessaly Industries", "tessaly"}, {"Bellmark Systems", "bellmark"}};
  static const std::vector<const char*> kTrades = {"the city's water", "half the port", "the new tram line",
                                                   "the hospitals' data", "the police radios", "the tax office"};
  Cast cast;
  const Person& fixer = rng.pick(kFixers);
  cast.fixer = fixer.name;
  cast.fixerHandle = fixer.handle;
  cast.fixerSign = fixer.sign;
  const size_t r = static_cast<size_t>(rng.range(0, int(kRivals.size()) - 1));
  cast.rival = kRivals[r].first;
  cast.rivalHandle = kRivals[r].second;
  // The second crew lies 1 to 4 places after the first, around the end of the table, so the two
  // differ: r = 5 with a draw of 3 gives 9 % 6 = 3. The table needs at least five entries for this
  // to hold.
  cast.rival2 = kRivals[(r + 1 + static_cast<size_t>(rng.range(0, 3))) % kRivals.size()].first;
  const auto& company = rng.pick(kCompanies);
  cast.company = company.first;
  cast.companySlug = company.second;
  cast.companyTrade = rng.pick(kTrades);
  return cast;
}

}  // namespace gen
