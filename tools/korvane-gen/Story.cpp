/*
 * Builds the words of a campaign from fixed tables and from the Rng the caller passes in: company
 * names, passwords, host roles, file names and file contents. A level first gets a Company from
 * pickCompany, and that Company is then fed to fileNameFor and fileText so that names and contents
 * agree. The functions share nothing but constant tables, so an added or moved draw only shows in
 * what later calls get from the same Rng. The text helpers work without an Rng: wrap lays out
 * lines, sentencesOf joins such lines again and cuts them into sentences, and fill replaces {name}
 * fields.
 */
#include "Story.h"

#include <sstream>

namespace gen {

namespace {

// Entries become slugs, which go into file names as they are, so they are lower-case letters only.
// None may end in a digit, because pickCompany strips trailing digits to get back from a numbered
// slug to the name.
const std::vector<std::string> kFirst = {
    "kessel",  "brightwater", "orvane",   "halden",   "castell",  "pellow",    "durance",  "ironbridge",
    "saltmere", "vantor",     "quillon",  "redfern",  "amberlane", "blackreed", "dunmore",  "elmstead",
    "fairhold", "greywick",   "hollin",   "juniper",  "kingsmoor", "larkspur",  "millbank", "northgate",
    "oakhurst", "pembury",    "ravensby", "stonecross", "thornbury", "umber",   "vellum",   "westmarch",
    "yarrow",   "ashcombe",   "birchfield", "carrow",  "deepwell", "emberly",   "foxley",   "gildern",
    "inchcape", "jesmond",    "kelda",    "morrow",   "nettle",   "pallister", "rookwood", "sallow",
    "tamsin",   "varrick",    "wexley",   "brennan",  "calder",   "dorrit",    "esker",    "fenwick",
    "garland",  "harrier",    "islay",    "lowther"};
// A company's name ending, what it deals in, and what it does, as the
// briefing says it ("Kessel Foods sells groceries for ...").
struct Trade {
  const char* suffix;
  const char* goods;
  const char* business;
};
// The suffix is shown as written, so it carries its own capital. The business is a verb phrase
// that can follow the company name directly.
const std::vector<Trade> kTrades = {
    {"Freight", "freight", "moves freight"},          {"Mutual", "insurance", "sells insurance"},
    {"Pharma", "medicine", "makes medicines"},         {"Media", "news", "prints the news"},
    {"Holdings", "property", "manages property"},      {"Dynamics", "robots", "builds robots"},
    {"Telecom", "phone lines", "runs phone lines"},    {"Savings", "banking", "keeps the savings"},
    {"Logistics", "shipping", "ships containers"},     {"Foods", "groceries", "sells groceries"},
    {"Energy", "power", "supplies power"},             {"Labs", "research", "runs research labs"},
    {"Security", "guards", "hires out guards"},        {"Estates", "housing", "builds housing"}};

// Changes only a first letter from a to z; an empty string or any other first character passes
// through unchanged.
std::string capital(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

}  // namespace

// The set is only read, so the caller must add the returned slug itself before asking for the next
// company.
Company pickCompany(Rng& rng, const std::set<std::string>& usedSlugs) {
  std::vector<std::string> free;
  for (const std::string& s : kFirst)
    if (!usedSlugs.count(s)) free.push_back(s);
  Company c;
  // Once all sixty names are used, n = 2 offers kessel2, brightwater2 and so on. The number rises
  // to 3 only when every name ending in 2 is used as well.
  if (free.empty()) {
    // More levels than names: a number makes the slug new.
    for (int n = 2; free.empty(); ++n)
      for (const std::string& s : kFirst)
        if (!usedSlugs.count(s + std::to_string(n))) free.push_back(s + std::to_string(n));
  }
  c.slug = rng.pick(free);
  const auto& trade = rng.pick(kTrades);
  // The number stays in the slug but not in the shown name: kessel2 with the trade Foods is still
  // called "Kessel Foods". Slugs are therefore unique, while shown names can repeat.
  std::string base = c.slug;
  while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
  c.name = capital(base) + " " + trade.suffix;
  c.trade = trade.goods;
  c.business = trade.business;
  return c;
}

// Appends single digits and two-letter syllables until the word is long enough, then trims it. The
// upper bound 23 in the draw is the last index of the 24 syllables, so the two must change
// together.
std::string makeWord(Rng& rng, int length) {
  static const char* kSyllables[] = {"ka", "ro", "mi", "ve", "lu", "sa", "to", "ne", "di", "ar", "qu", "el",
                                     "zo", "fi", "ta", "or", "be", "ny", "ul", "ce", "ga", "ph", "wi", "xe"};
  std::string w;
  while (static_cast<int>(w.size()) < length) {
    if (rng.chance(22))
      w += static_cast<char>('0' + rng.range(0, 9));
    else
      w += kSyllables[rng.range(0, 23)];
  }
  // A syllable can overshoot by one letter: for length 5, "kami" plus "ro" gives "kamiro", which
  // is cut to "kamir".
  w.resize(static_cast<size_t>(length));
  // The word always starts with a letter: "7ro2" becomes "kro2".
  if (w[0] >= '0' && w[0] <= '9') w[0] = 'k';
  return w;
}

// The goal kind is the row index, so the rows must stay in the order of the goal kind numbers. A
// kind outside 0 to 5 uses row 0.
std::string roleFor(Rng& rng, int goalKind) {
  static const std::vector<std::vector<std::string>> kRoles = {
      {"desk", "hub", "node", "depot", "annex", "works"},            // any
      {"mail", "press", "board", "intranet", "wiki", "notices"},      // place
      {"backup", "audit", "logs", "cctv", "evidence", "claims"},      // remove
      {"ledger", "archive", "records", "files", "payroll", "vault"},  // steal
      {"gate", "edge", "wall", "core", "sentry", "guard"},            // hack
      {"devbox", "print", "scratch", "cache", "staging", "mirror"},   // wipe
  };
  return rng.pick(kRoles[static_cast<size_t>(goalKind >= 0 && goalKind <= 5 ? goalKind : 0)]);
}

// Nothing here looks for duplicates. A note has only five possible names, so a caller that needs
// distinct names in one folder must check for itself.
std::string fileNameFor(Rng& rng, const std::string& purpose, const Company& company) {
  static const std::vector<std::string> kSteal = {"contracts", "payroll", "minutes", "blueprints", "clients",
                                                  "invoices", "shipments", "formula", "dossier", "accounts"};
  static const std::vector<std::string> kPlace = {"notice", "memo", "leak", "statement", "bulletin", "recall"};
  static const std::vector<std::string> kRemove = {"footage", "audit", "witness", "complaint", "report", "tapes"};
  static const std::vector<std::string> kNote = {"sticky-note", "handover", "readme", "todo", "shift-notes"};
  static const std::vector<std::string> kJunk = {"schedule", "menu", "rota", "welcome", "phonebook", "policy"};
  // Drawn before the purpose is looked at, so every call uses up this draw, even for names without
  // a year. Moving it into the branches would shift later draws.
  const int year = rng.range(2027, 2034);
  // For the slug kessel, the word payroll and the year 2030 this gives "kessel-payroll-2030.db".
  if (purpose == "steal") return company.slug + "-" + rng.pick(kSteal) + "-" + std::to_string(year) + ".db";
  if (purpose == "place") return rng.pick(kPlace) + "-" + company.slug + ".txt";
  if (purpose == "remove") return rng.pick(kRemove) + "-" + std::to_string(rng.range(10, 99)) + ".log";
  if (purpose == "note") return rng.pick(kNote) + ".txt";
  static const std::vector<std::string> kChain = {"access-list", "it-handover", "backup-config", "admin-notes",
                                                  "credentials"};
  if (purpose == "chain") return rng.pick(kChain) + (rng.chance(50) ? ".txt" : ".bak");
  static const std::vector<std::string> kWatch = {"visitors", "sessions", "watchlist", "connections"};
  if (purpose == "watch") return rng.pick(kWatch) + "-" + std::to_string(rng.range(10, 99)) + ".log";
  // Junk files end here, and so does any purpose not matched above.
  return rng.pick(kJunk) + "-" + std::to_string(year) + ".txt";
}

// Each branch writes its own kind of text, then the common end pads or cuts it. With a positive
// size the result is exactly that many characters; with zero or less the text keeps its natural
// length.
std::string fileText(Rng& rng, const std::string& purpose, const Company& company, const Cast& cast, int size) {
  std::string text;
  if (purpose == "steal") {
    text = company.name + " - internal records\nDo not copy. Do not print.\n\n";
    static const char* kWhat[] = {"transfer", "invoice", "payment", "shipment", "credit", "refund"};
    int n = 1;
    // Rows stop within 40 characters of the size, but a row can be longer than that. With a
    // 62-character heading, 53-character rows and size 210, the text grows to 115, 168 and then
    // 221, and the end of the function cuts it to 210.
    while (static_cast<int>(text.size()) < size - 40) {
      char line[96];
      std::snprintf(line, sizeof line, "%04d | %02d-%02d | %-8s | %6d.%02d | ref %s-%03d\n", n++, rng.range(1, 28),
                    rng.range(1, 12), kWhat[rng.range(0, 5)], rng.range(10, 99999), rng.range(0, 99),
                    cast.companySlug.c_str(), rng.range(0, 999));
      text += line;
    }
  } else if (purpose == "place") {
    // The first wording is for the target company's own machines; the second would otherwise have
    // the company hiding dealings with itself.
    text = "PUBLIC NOTICE\n\n" + company.name +
           (company.name == cast.company ? " has been lying about " + cast.companyTrade
                                         : " has been hiding its dealings with " + cast.company) +
           ".\nThe papers are out. Ask them about it.\n\n- a friend\n";
  } else if (purpose == "remove") {
    text = "incident log - " + company.name + " security\n\n";
    static const char* kSeen[] = {"unknown caller on line 3", "login from a coffee shop", "badge used twice",
                                  "camera 4 offline", "door held open", "a scan from outside"};
    while (static_cast<int>(text.size()) < size - 40) {
      char line[96];
      std::snprintf(line, sizeof line, "%02d:%02d  %s\n", rng.range(0, 23), rng.range(0, 59), kSeen[rng.range(0, 5)]);
      text += line;
    }
    text += "traced to: " + cast.fixerHandle + "?\n";
  } else {
    // Notes, chain files, watch files and junk all share these lines, as only the three purposes
    // above have their own text.
    static const char* kLines[] = {"Canteen closes at two on Fridays.", "The lift on floor 3 is out again.",
                                   "Remember to lock your screen.", "Parking passes renew in March.",
                                   "Fire drill on Tuesday at ten.", "Please stop feeding the pigeons."};
    text = company.name + "\n\n";
    while (static_cast<int>(text.size()) < size - 40) text += std::string(kLines[rng.range(0, 5)]) + "\n";
  }
  while (static_cast<int>(text.size()) < size) text += ".";
  if (static_cast<int>(text.size()) > size && size > 0) text.resize(static_cast<size_t>(size));
  // Overwrites the last character instead of appending, so the text ends its line without growing
  // past the size.
  if (!text.empty()) text.back() = '\n';
  return text;
}

// Works on one input line at a time, so blank lines survive. In a line that is too long, runs of
// blanks shrink to one, and a word longer than the width stands unbroken on its own line. The
// result ends in one added newline, even for empty text.
std::string wrap(const std::string& text, size_t width) {
  std::string out;
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    if (!first) out += "\n";
    first = false;
    // Lines that start with blanks are kept as they are (lists, quotes).
    if (line.size() <= width || line[0] == ' ') {
      out += line;
      continue;
    }
    std::istringstream words(line);
    std::string word, current;
    bool firstLine = true;
    while (words >> word) {
      // The 1 counts the joining blank. At width 10, "the old" plus "red" would need 11, so "red"
      // starts the next line.
      if (!current.empty() && current.size() + 1 + word.size() > width) {
        out += (firstLine ? "" : "\n") + current;
        firstLine = false;
        current.clear();
      }
      current += (current.empty() ? "" : " ") + word;
    }
    if (!current.empty()) out += (firstLine ? "" : "\n") + current;
  }
  return out + "\n";
}

std::vector<std::string> sentencesOf(const std::string& text) {
  std::vector<std::string> out;
  std::string paragraph;
  auto flush = [&] {
    size_t start = 0;
    // Runs one step past the last character, so that text without a closing mark still comes out
    // as a sentence.
    for (size_t i = 0; i <= paragraph.size(); ++i) {
      // A mark counts only before a blank or at the end, so "Get kessel.db. Go!" gives "Get
      // kessel.db." and "Go!".
      const bool end = i == paragraph.size() ||
                       ((paragraph[i] == '.' || paragraph[i] == '?' || paragraph[i] == '!') &&
                        (i + 1 == paragraph.size() || paragraph[i + 1] == ' '));
      if (!end) continue;
      const size_t stop = i == paragraph.size() ? i : i + 1;
      std::string sentence = paragraph.substr(start, stop - start);
      while (!sentence.empty() && sentence.front() == ' ') sentence.erase(0, 1);
      if (!sentence.empty()) out.push_back(sentence);
      start = stop;
    }
    paragraph.clear();
  };
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) {
      flush();
      continue;
    }
    // Skipped lines do not end the paragraph: text before and after one is joined.
    if (line.rfind("from:", 0) == 0 || line.rfind("subject:", 0) == 0 || line.rfind("- ", 0) == 0 ||
        line.rfind("CONTRACT ", 0) == 0)
      continue;
    paragraph += (paragraph.empty() ? "" : " ") + line;
  }
  // The last paragraph has no blank line after it to flush it.
  flush();
  return out;
}

// Fields are replaced in the order given. The search resumes behind the inserted value, so a value
// holding its own key cannot loop forever, but a value holding the key of a later field is filled
// in on that field's turn. Keys without a pair stay in the text.
std::string fill(const std::string& text, const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out = text;
  for (const auto& f : fields) {
    const std::string key = "{" + f.first + "}";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + f.second.size()))
      out.replace(at, key.size(), f.second);
  }
  return out;
}

std::string fill(Rng& rng, const std::vector<std::string>& templates,
                 const std::vector<std::pair<std::string, std::string>>& fields) {
  return fill(rng.pick(templates), fields);
}

}  // namespace gen
