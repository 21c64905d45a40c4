// The words of the generated campaigns: names for people, companies, hosts
// and files, and the templates the briefings and messages are written from.
#pragma once

#include <string>
#include <vector>

#include "Campaign.h"

namespace gen {

struct Company {
  std::string name;   // "Kessel Freight"
  std::string slug;   // "kessel", the first part of its host names
  std::string trade;     // "freight"
  std::string business;  // "moves freight"
};

// A company for a level, none of whose slug is in used.
Company pickCompany(Rng& rng, const std::set<std::string>& usedSlugs);
// A password of length letters and digits that the keyboard can type.
std::string makeWord(Rng& rng, int length);
// A host role ("ledger", "mail" ...) for a goal kind (0: any).
std::string roleFor(Rng& rng, int goalKind);
// A file name for what the file is for: "steal", "place", "remove", "note",
// "chain", "watch", "junk".
std::string fileNameFor(Rng& rng, const std::string& purpose, const Company& company);
// Plain text of about size bytes (exactly size when pad is true) for a file.
std::string fileText(Rng& rng, const std::string& purpose, const Company& company, const Cast& cast, int size);

// Breaks text into lines of at most width characters (paragraphs kept).
std::string wrap(const std::string& text, size_t width);

// The sentences of a briefing or message as the player reads them: the
// lines of a paragraph joined, split after full stops, question and
// exclamation marks; the headers (from:, subject:), sign-offs ("- N.") and
// contract titles left out.
std::vector<std::string> sentencesOf(const std::string& text);

// Picks one of the templates and fills in {name} fields from the pairs.
std::string fill(Rng& rng, const std::vector<std::string>& templates,
                 const std::vector<std::pair<std::string, std::string>>& fields);
std::string fill(const std::string& text, const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace gen
