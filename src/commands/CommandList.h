// Every console command, one row each. The command numbers (CommandId in
// CommandIds.h), the handler declarations (CommandHandlers.h) and the
// command table with its keywords and busy rules (CommandTable.cpp) are all
// generated from this list, so a new command is one row here, its handler
// and its lines in the help texts.
//
// The rows stand in the order Tab completion offers their keywords: the
// first keyword of the list that starts with the typed word wins, so moving
// a row changes which word a short prefix completes to.
//
//   COMMAND(constant, number, handler, keyword, busy rules...)
//     a command and its first keyword. The number is what busy refusals
//     print and currentCommand holds, so it never changes once shipped.
//     Each busy rule is BUSY(state, message, printsCommand), checked in the
//     order given (at most CommandRow::kMaxRules): the first state that
//     holds refuses the command with the message and the number of the
//     command in progress (printsCommand true) or 0.
//   ALIAS(constant, keyword)
//     one more keyword of a command listed above, offered at its place.
//   HIDDEN(constant, number, handler, keyword)
//     a command that works when typed but that Tab never offers.
#pragma once

#define KORVANE_COMMANDS(COMMAND, ALIAS, HIDDEN)                                                 \
  COMMAND(CMD_CRACK, 1, cmdCrack, "crack",                                                       \
          BUSY(Connected, "can't spawn process while connected.", true),                        \
          BUSY(CommandHeld, "can't load cracker, system command in progress", true))            \
  COMMAND(CMD_DECRYPT, 2, cmdDecrypt, "decrypt",                                                 \
          BUSY(Connected, "can't spawn process while connected.", true),                        \
          BUSY(CommandHeld, "can't load decrypter, system command in progress", true))          \
  COMMAND(CMD_ABORT, 3, cmdAbort, "abort")                                                       \
  COMMAND(CMD_CONNECT, 4, cmdConnect, "connect",                                                 \
          BUSY(CommandHeld, "can't connect, system command in progress", true),                 \
          BUSY(TraceRuns, "can't connect, system command in progress", false))                  \
  COMMAND(CMD_LOGOUT, 5, cmdLogout, "logout")                                                    \
  ALIAS(CMD_LOGOUT, "logoff")                                                                    \
  COMMAND(CMD_TRANSFER, 6, cmdTransfer, "transfer",                                              \
          BUSY(TransferRuns, "transfer in progress.", true),                                    \
          BUSY(DownloadRuns, "can't start money transfer. Download in progress.", true),        \
          BUSY(UploadRuns, "can't start money transfer. Upload in progress.", true))            \
  COMMAND(CMD_SCAN, 8, cmdScan, "scan")                                                          \
  COMMAND(CMD_LS, 20, cmdLs, "ls")                                                               \
  COMMAND(CMD_CAT, 21, cmdCat, "cat")                                                            \
  COMMAND(CMD_DEL, 22, cmdDel, "del",                                                            \
          BUSY(UploadRuns, " can't delete file while upload in progress.", true),               \
          BUSY(DownloadRuns, " can't delete file while download in progress.", true))           \
  COMMAND(CMD_HELP, 100, cmdHelp, "help")                                                        \
  COMMAND(CMD_BOUNCEHELP, 101, cmdBounceHelp, "bouncehelp")                                      \
  COMMAND(CMD_LOGIN, 10, cmdLogin, "login",                                                      \
          BUSY(CommandHeld, "system command in progress.", true),                               \
          BUSY(Connected, "logout first.", false))                                              \
  COMMAND(CMD_CLEAR, 151, cmdClear, "clear")                                                     \
  COMMAND(CMD_DOWNLOAD, 11, cmdDownload, "download",                                             \
          BUSY(DownloadRuns, "download in progress.", true),                                    \
          BUSY(TransferRuns, "can't start download. Money transfer in progress.", true),        \
          BUSY(UploadRuns, "can't start download. Upload transfer in progress.", true))         \
  COMMAND(CMD_UPLOAD, 12, cmdUpload, "upload",                                                   \
          BUSY(UploadRuns, "upload in progress.", true),                                        \
          BUSY(TransferRuns, "can't start upload. Money transfer in progress.", true),          \
          BUSY(DownloadRuns, "can't start upload. Download in progress.", true))                \
  COMMAND(CMD_UPDATE, 30, cmdUpdate, "update")                                                   \
  ALIAS(CMD_UPLOAD, "ul")                                                                        \
  ALIAS(CMD_DOWNLOAD, "dl")                                                                      \
  ALIAS(CMD_LS, "dir")                                                                           \
  ALIAS(CMD_CAT, "view")                                                                         \
  COMMAND(CMD_RECV, 110, cmdRecv, "recv")                                                        \
  ALIAS(CMD_CLEAR, "cls")                                                                        \
  COMMAND(CMD_PLAY, 700, cmdPlay, "play")                                                        \
  COMMAND(CMD_REHASH, 701, cmdRehash, "rehash",                                                  \
          BUSY(UploadRuns, " can't rehash while upload in progress.", true),                    \
          BUSY(DownloadRuns, " can't rehash while download in progress.", true))                \
  COMMAND(CMD_LSLOCAL, 702, cmdLsLocal, "lslocal")                                               \
  COMMAND(CMD_CATLOCAL, 703, cmdCatLocal, "catlocal")                                            \
  COMMAND(CMD_NETSTAT, 800, cmdNetstat, "netstat")                                               \
  COMMAND(CMD_KILLTRACE, 801, cmdKilltrace, "killtrace")                                         \
  HIDDEN(CMD_HIDDEN_EXIT, 666, cmdHiddenExit, "quirkyfoxjumpsnow")
