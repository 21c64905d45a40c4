// The system's part of writing through a temporary file. What every system
// shares (the series of names, what is done with a name found taken, the
// rename over the target) is temporary_file.cpp; each back end
// (file_write.cpp, windows/windows_file_write.cpp) gives only these calls.
// Only the files of platform/ include this header.
#pragma once

#include <cstdio>

namespace platform::os {

enum NewFile {
  NEW_FILE_OPEN,         // made and opened for writing
  NEW_FILE_BAD_NAME,     // the name cannot be handed to the system
  NEW_FILE_FAILED,       // no folder, no room, no right (errno set): no other name helps
  NEW_FILE_FOLDER_THERE, // the name is taken by a folder
  NEW_FILE_TAKEN,        // the name is taken by something else: a file, a link, a FIFO
};

// Makes name as a new file, never opening what already stands there (a
// link is not followed, a FIFO not opened), and opens it for writing in
// *stream.
NewFile createNewFile(const char* name, std::FILE** stream);

// Takes the name away: a file, a link (to a folder too) or a FIFO; what a
// link leads to and a folder's contents stay.
void removeName(const char* name);

}  // namespace platform::os
