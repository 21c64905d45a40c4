// The in-game software store "store.ZavivuRav": the price list and the
// booking of one purchase. Versions only rise, one step at a time.
#include <cstring>

#include "commands/CommandHandlers.h"
#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/Settings.h"
#include "sound/gvSound.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

// Names which of the player's version fields an item raises; slotVersion turns it into the field
// itself.
enum SoftwareSlot { SLOT_CRACKER, SLOT_DECRYPTER, SLOT_MODEM, SLOT_FIREWALL };

// One item on sale: the code the player types, and the version the slot holds after the purchase.
struct CatalogueItem {
  const char* code;
  SoftwareSlot slot;
  int32_t version;
};

// Codes must be unique and versions within a slot must have no gaps, because buySoftware accepts
// only the next version up. A new item also needs a line in kPriceLines, or it can be bought but
// is never listed.
const CatalogueItem kCatalogue[] = {
    {"pc20", SLOT_CRACKER, 2},   {"pc30", SLOT_CRACKER, 3},   {"pc40", SLOT_CRACKER, 4},
    {"crk20", SLOT_DECRYPTER, 2}, {"crk30", SLOT_DECRYPTER, 3}, {"crk40", SLOT_DECRYPTER, 4},
    {"crk50", SLOT_DECRYPTER, 5}, {"mdm2", SLOT_MODEM, 2},      {"mdm3", SLOT_MODEM, 3},
    {"mdm4", SLOT_MODEM, 4},     {"fwl20", SLOT_FIREWALL, 2}, {"fwl30", SLOT_FIREWALL, 3},
    {"fwl40", SLOT_FIREWALL, 4}, {"fwl50", SLOT_FIREWALL, 5},
};

// The price depends only on the version bought.
int32_t priceOfVersion(int32_t version) {
  // The price texts in kPriceLines repeat these amounts by hand, so a change here must be made
  // there too.
  switch (version) {
    case 2: return 2000;
    case 3: return 4000;
    case 4: return 8000;
    // Version 5 is the only catalogue version that lands here; a higher one would cost the same
    // until it gets its own case.
    default: return 12000;
  }
}

// Returns a reference to the player's own field, so the price list can read it and buySoftware can
// raise it through the same call.
int32_t& slotVersion(UGameLevelManager& level, SoftwareSlot slot) {
  switch (slot) {
    case SLOT_CRACKER: return level.player.passwordCrackerVersion;
    case SLOT_DECRYPTER: return level.player.keyCrackerVersion;
    case SLOT_MODEM: return level.player.modemVersion;
    // Leaves the switch for the final return, which also gives any other value a valid field to
    // refer to.
    case SLOT_FIREWALL: break;
  }
  return level.player.firewallVersion;
}

// One row of the price list, hidden once the player owns that version. With cracker version 2,
// pc20 disappears (2 < 2 is false) while pc30 and pc40 stay, although only pc30 can be bought
// next.
struct PriceLine {
  SoftwareSlot slot;
  int32_t below;  // shown while the slot's version is below this
  const char* text;
};

// Firewalls are listed before modems.
const PriceLine kPriceLines[] = {
    {SLOT_CRACKER, 2, "\n pc20    $2000   v2.0 - crack  8 character passwords"},
    {SLOT_CRACKER, 3, "\n pc30    $4000   v3.0 - crack 12 character passwords + stealth feature"},
    {SLOT_CRACKER, 4, "\n pc40    $8000   v4.0 - crack 16 character passwords + stealth feature"},
    {SLOT_DECRYPTER, 2, "\n crk20   $2000   v2.0 - decrypt  512 bit keys + stealth feature"},
    {SLOT_DECRYPTER, 3, "\n crk30   $4000   v3.0 - decrypt 1024 bit keys + stealth feature"},
    {SLOT_DECRYPTER, 4, "\n crk40   $8000   v4.0 - decrypt 2048 bit keys + stealth feature"},
    {SLOT_DECRYPTER, 5, "\n crk50   $12000  v5.0 - decrypt 4096 bit keys + stealth feature"},
    {SLOT_FIREWALL, 2, "\n fwl20   $2000   firewall : v2.0 (2x tracetime)"},
    {SLOT_FIREWALL, 3, "\n fwl30   $4000   firewall : v3.0 (3x tracetime)"},
    {SLOT_FIREWALL, 4, "\n fwl40   $8000   firewall : v4.0 (4x tracetime)"},
    {SLOT_FIREWALL, 5, "\n fwl50   $12000  firewall : v5.0 (5x tracetime)"},
    {SLOT_MODEM, 2, "\n mdm2    $2000   1    mbps cable modem - faster dl/ul/transfer"},
    {SLOT_MODEM, 3, "\n mdm3    $4000   1.5  mbps wireless modem - faster dl/ul/transfer"},
    {SLOT_MODEM, 4, "\n mdm4    $8000   2    mbps satellite modem - faster dl/ul/transfer"},
};

void printPriceList(UGameLevelManager& level) {
  gvWindow& console = *level.consoleWindow;
  console.print("\n-------------------------------------------------------------------------------");
  console.print("\nTo purchase an item, type : update code");
  console.print("\n+-------+-------+--------------------------------------------------------------");
  console.print("\n|Code   | Price | Description");
  console.print("\n+-------+-------+--------------------------------------------------------------");
  for (const PriceLine& line : kPriceLines) {
    if (slotVersion(level, line.slot) < line.below) console.print("%s", line.text);
  }
  console.print("\n------------------------------------------------------------------------------");
}

}  // namespace

// The checks run in a fixed order: unknown code, already owned, too little money, skipped version.
// Nothing is changed until all four have passed, so each refusal leaves versions and balance as
// they were.
void UGameLevelManager::buySoftware(const char* code) {
  gvWindow& console = *consoleWindow;
  console.print("\n> connecting to store.ZavivuRav...");
  console.print("\n[store.ZavivuRav] connected.");
  console.print("\n[store.ZavivuRav] processing update code.");

  const CatalogueItem* item = nullptr;
  for (const CatalogueItem& entry : kCatalogue) {
    // Codes must match exactly, including case.
    if (std::strcmp(entry.code, code) == 0) item = &entry;
  }
  if (item == nullptr) {
    console.print("\n[store.ZavivuRav] ERROR : invalid code.");
    console.print("\n[store.ZavivuRav] disconnected.");
    return;
  }
  // A reference, not a copy: the assignment further down writes straight into the player's version
  // field.
  int32_t& owned = slotVersion(*this, item->slot);
  const int32_t price = priceOfVersion(item->version);
  if (owned >= item->version) {
    console.print("\n[store.ZavivuRav] ERROR : item already purchased. Refund issued.");
    console.print("\n[store.ZavivuRav] disconnected.");
    return;
  }
  // A balance equal to the price is enough and leaves 0. As this comes before the step check, a
  // player who is short of money and skips a version hears only about the money.
  if (player.balance < price) {
    console.print("\n[store.ZavivuRav] ERROR : not enough funds to purchase item.");
    console.print("\n[store.ZavivuRav] disconnected.");
    return;
  }
  // With version 2 owned and a balance of 10000, pc30 passes (3 == 2 + 1) and leaves 6000; pc40
  // fails and drops to the messages at the end.
  if (item->version == owned + 1) {
    owned = item->version;
    player.balance -= price;
    console.print("\n[store.ZavivuRav] code accepted.");
    console.print("\n[store.ZavivuRav] authorized $ %d for item [%s]", price, item->code);
    return;
  }
  console.print("\n[store.ZavivuRav] You must purchase one version at a time.");
  console.print("\n[store.ZavivuRav] You can't skip intermediate versions.");
}

void cmdUpdate(LevelSession& session, UGameLevelManager& level, const char* argument) {
  session.level.console.currentCommand = 0;
  // Played before the argument is looked at, so listing the prices or a refused purchase sounds
  // the same as a successful one.
  if (gSettings.sfxOn && level.sound != nullptr) level.sound->playSoundFile(1, kSoundPurchase, 0);
  // Without a code the command shows the list; this also keeps a null pointer away from the strcmp
  // in buySoftware.
  if (argument == nullptr || argument[0] == '\0') {
    printPriceList(level);
  } else {
    level.buySoftware(argument);
  }
}
