// The start of the timed jobs the file and money commands begin once their
// checks and messages are done; the tick's steps run them to their end.
// Tests start a job here rather than by setting its fields.
#pragma once

#include <cstdint>

// A wire transfer of amount dollars at the modem's rate.
void startTransferJob(int32_t amount, int32_t modemVersion);
// A download of file fileIndex of the connected host, size Mb.
void startDownloadJob(int32_t fileIndex, int32_t size, int32_t modemVersion);
// An upload of local file fileIndex, size Mb.
void startUploadJob(int32_t fileIndex, int32_t size, int32_t modemVersion);
