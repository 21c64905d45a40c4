#include "commands/CommandTable.h"

#include <cstring>

const CommandKeyword kCommandKeywords[] = {
    {"crack", CMD_CRACK},         {"decrypt", CMD_DECRYPT},
    {"abort", CMD_ABORT},         {"connect", CMD_CONNECT},
    {"logout", CMD_LOGOUT},       {"logoff", CMD_LOGOUT},
    {"transfer", CMD_TRANSFER},   {"scan", CMD_SCAN},
    {"login", CMD_LOGIN},         {"download", CMD_DOWNLOAD},
    {"dl", CMD_DOWNLOAD},         {"upload", CMD_UPLOAD},
    {"ul", CMD_UPLOAD},           {"ls", CMD_LS},
    {"dir", CMD_LS},              {"cat", CMD_CAT},
    {"view", CMD_CAT},            {"del", CMD_DEL},
    {"update", CMD_UPDATE},       {"help", CMD_HELP},
    {"bouncehelp", CMD_BOUNCEHELP}, {"recv", CMD_RECV},
    {"clear", CMD_CLEAR},         {"cls", CMD_CLEAR},
    {"quirkyfoxjumpsnow", CMD_HIDDEN_EXIT}, {"play", CMD_PLAY},
    {"rehash", CMD_REHASH},       {"lslocal", CMD_LSLOCAL},
    {"catlocal", CMD_CATLOCAL},   {"netstat", CMD_NETSTAT},
    {"killtrace", CMD_KILLTRACE},
};
const int kCommandKeywordCount = static_cast<int>(sizeof kCommandKeywords / sizeof kCommandKeywords[0]);

int32_t findCommandKeyword(const char* word) {
  if (word == nullptr) return -1;
  for (int i = 0; i < kCommandKeywordCount; ++i) {
    if (std::strcmp(kCommandKeywords[i].word, word) == 0) return kCommandKeywords[i].id;
  }
  return -1;
}

namespace {

enum Condition { CONNECTED, COMMAND_HELD, TRACE_RUNS, TRANSFER_RUNS, DOWNLOAD_RUNS, UPLOAD_RUNS };

struct BusyRule {
  int32_t id;
  Condition when;
  const char* message;
  int printsCommand;  // 1: the number printed is currentCommand; 0: the number 0
};

// In the order in which they are checked.
const BusyRule kBusyRules[] = {
    {CMD_CRACK, CONNECTED, "can't spawn process while connected.", 1},
    {CMD_CRACK, COMMAND_HELD, "can't load cracker, system command in progress", 1},
    {CMD_DECRYPT, CONNECTED, "can't spawn process while connected.", 1},
    {CMD_DECRYPT, COMMAND_HELD, "can't load decrypter, system command in progress", 1},
    {CMD_CONNECT, COMMAND_HELD, "can't connect, system command in progress", 1},
    {CMD_CONNECT, TRACE_RUNS, "can't connect, system command in progress", 0},
    {CMD_TRANSFER, TRANSFER_RUNS, "transfer in progress.", 1},
    {CMD_TRANSFER, DOWNLOAD_RUNS, "can't start money transfer. Download in progress.", 1},
    {CMD_TRANSFER, UPLOAD_RUNS, "can't start money transfer. Upload in progress.", 1},
    {CMD_LOGIN, COMMAND_HELD, "system command in progress.", 1},
    {CMD_LOGIN, CONNECTED, "logout first.", 0},
    {CMD_DOWNLOAD, DOWNLOAD_RUNS, "download in progress.", 1},
    {CMD_DOWNLOAD, TRANSFER_RUNS, "can't start download. Money transfer in progress.", 1},
    {CMD_DOWNLOAD, UPLOAD_RUNS, "can't start download. Upload transfer in progress.", 1},
    {CMD_UPLOAD, UPLOAD_RUNS, "upload in progress.", 1},
    {CMD_UPLOAD, TRANSFER_RUNS, "can't start upload. Money transfer in progress.", 1},
    {CMD_UPLOAD, DOWNLOAD_RUNS, "can't start upload. Download in progress.", 1},
    {CMD_DEL, UPLOAD_RUNS, " can't delete file while upload in progress.", 1},
    {CMD_DEL, DOWNLOAD_RUNS, " can't delete file while download in progress.", 1},
    {CMD_REHASH, UPLOAD_RUNS, " can't rehash while upload in progress.", 1},
    {CMD_REHASH, DOWNLOAD_RUNS, " can't rehash while download in progress.", 1},
};

bool holds(Condition c, const ConsoleState& s, const TraceTimer& trace) {
  switch (c) {
    case CONNECTED: return s.connected == 1;
    case COMMAND_HELD: return s.currentCommand != 0;
    case TRACE_RUNS: return trace.active == 1;
    case TRANSFER_RUNS: return s.transferRemaining != kNoJob;
    case DOWNLOAD_RUNS: return s.downloadRemaining != kNoJob;
    case UPLOAD_RUNS: return s.uploadRemaining != kNoJob;
  }
  return false;
}

}  // namespace

const char* busyRefusal(int32_t id, const ConsoleState& console, const TraceTimer& trace,
                        int32_t* number) {
  for (const BusyRule& rule : kBusyRules) {
    if (rule.id != id || !holds(rule.when, console, trace)) continue;
    *number = rule.printsCommand ? console.currentCommand : 0;
    return rule.message;
  }
  return nullptr;
}
