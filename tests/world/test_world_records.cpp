// The small operations of the world's records: completion lists and the
// host lookups.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "console/WordList.h"
#include "world/gvTargetHost.h"

namespace {

// One question to the list and the word it must answer with.
struct Completion {
  const char* prefix;
  const char* expected;  // null = no match
};

// The order of adding decides: "d" fits both dl and download and gives dl, which was stored first.
// "down" no longer fits dl and goes on to download.
TEST(WordList, CompletesTheFirstStoredMatchCaseSensitively) {
  auto list = std::make_unique<WordList>();
  list->add("dl");
  list->add("download");
  list->add("scan");
  const Completion cases[] = {
      {"", "dl"},             // empty prefix: the first word
      {"d", "dl"},            // first match in stored order
      {"down", "download"},
      {"dl", "dl"},           // a whole word completes to itself
      {"download", "download"},
      {"downloads", nullptr},  // longer than every word
      {"S", nullptr},          // case matters
      {"x", nullptr},
  };
  for (const Completion& c : cases) {
    // A failed search must leave the caller's text as it was, so the buffer starts with a word
    // that would show any change.
    char out[WordList::kWordSize] = "untouched";
    const bool found = list->complete(c.prefix, out);
    if (c.expected == nullptr) {
      EXPECT_FALSE(found) << c.prefix;
      EXPECT_STREQ(out, "untouched") << c.prefix;
    } else {
      EXPECT_TRUE(found) << c.prefix;
      EXPECT_STREQ(out, c.expected) << c.prefix;
    }
  }
}

// The empty prefix fits any word, but with no word stored it must still fail.
TEST(WordList, EmptyListYieldsNothing) {
  auto list = std::make_unique<WordList>();
  char out[WordList::kWordSize] = "untouched";
  EXPECT_FALSE(list->complete("", out));
  EXPECT_STREQ(out, "untouched");
}

// A word already stored is not added again. After "scan" there is room for 199 more, so w000 to
// w198 fill the list and the 51 words from w199 on are dropped without harm to the stored ones.
TEST(WordList, KeepsNoDuplicatesAndAtMost200Words) {
  auto list = std::make_unique<WordList>();
  list->add("scan");
  list->add("scan");
  EXPECT_EQ(list->count, 1);
  for (int i = 0; i < 250; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "w%03d", i);
    list->add(word);
  }
  EXPECT_EQ(list->count, WordList::kCapacity);
  EXPECT_STREQ(list->words[199], "w198");  // "scan" took the first slot
  char out[WordList::kWordSize];
  EXPECT_FALSE(list->complete("w199", out));
  // After clear() even the empty prefix finds nothing, so words left in the slots are not
  // searched.
  list->clear();
  EXPECT_EQ(list->count, 0);
  EXPECT_FALSE(list->complete("", out));
}

// The word is kept in its cut form, one character short of the slot for the closing zero.
TEST(WordList, CutsAnOverlongWord) {
  auto list = std::make_unique<WordList>();
  std::string huge(3000, 'q');
  list->add(huge.c_str());
  ASSERT_EQ(list->count, 1);
  EXPECT_EQ(std::strlen(list->words[0]), static_cast<size_t>(WordList::kWordSize - 1));
}

TEST(TargetHost, HackedNeedsPasswordAndKey) {
  auto host = std::make_unique<gvTargetHost>();
  EXPECT_FALSE(host->isHacked());
  host->passwordCracked = 1;
  EXPECT_FALSE(host->isHacked());  // known password, key still encrypted
  host->keyDecrypted = 1;
  EXPECT_TRUE(host->isHacked());
}

// The third slot has a name but lies beyond fileCount, as after a removed file. It must not be
// found, so the count decides and not the text in the slots. Case has to match as well.
TEST(TargetHost, FindFileIsExactAndOnlyLooksAtFilesInUse) {
  auto host = std::make_unique<gvTargetHost>();
  std::snprintf(host->files[0].name, sizeof host->files[0].name, "%s", "Secret.txt");
  std::snprintf(host->files[1].name, sizeof host->files[1].name, "%s", "log.txt");
  std::snprintf(host->files[2].name, sizeof host->files[2].name, "%s", "stale.txt");
  host->fileCount = 2;
  EXPECT_EQ(host->findFile("Secret.txt"), 0);
  EXPECT_EQ(host->findFile("log.txt"), 1);
  EXPECT_EQ(host->findFile("secret.txt"), -1);
  EXPECT_EQ(host->findFile("stale.txt"), -1);  // beyond fileCount
}

// The bounds fit a rule that takes each character code from the key. The lowest key gives 155 -
// 122 = 33 for 'z', just above the blank, and the highest gives 174 - 48 = 126 for '0', the last
// printable code.
TEST(PasswordScramble, EveryLetterAndDigitScramblesToAPrintableNonBlank) {
  EXPECT_GE(kPasswordScrambleKey, 155);
  EXPECT_LE(kPasswordScrambleKey, 174);
  const char* alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  char text[80];
  std::snprintf(text, sizeof text, "%s", alphabet);
  scramblePassword(text);
  for (size_t i = 0; i < std::strlen(alphabet); ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    // The items of system.def are separated by blanks, so a password that scrambled to one would
    // be split in two.
    EXPECT_TRUE(code > 32 && code < 127) << "'" << alphabet[i] << "' scrambles to " << code;
  }
  scramblePassword(text);
  EXPECT_STREQ(text, alphabet);  // the rule is its own inverse
}

}  // namespace
