// Golden transcripts: what a scripted session showed, compared with a file
// in tests/transcripts. Refreshing them is described in tests/README.md.
#pragma once

#include <string>

// Compares text with tests/transcripts/<file>. With the environment
// variable KORVANE_UPDATE_TRANSCRIPTS set, the file is (re)written from text
// instead and the check passes: review the diff before committing.
void expectTranscript(const std::string& file, const std::string& text);
