// Ogg Vorbis music decoded as it plays, for the web version: a page
// downloads all of its data before the game starts, and the music is most
// of it as PCM. The desktop keeps its WAV files and never decodes Vorbis
// (the build without KORVANE_VORBIS has only the refusals below), so a
// shared level folder's files are never read by the decoder there.
#pragma once

#include <cstdint>

struct VorbisStream;

// 1 when this build decodes Ogg Vorbis.
int vorbisAvailable();

// Opens an Ogg Vorbis file held in memory; takes the block (malloc'd)
// whether it succeeds or not. Fills the channels (1 or 2), the sample rate
// and the number of sample frames. Null when it is not a stream the game
// can play.
VorbisStream* vorbisOpen(uint8_t* bytes, uint32_t size, int* channels, int* samplesPerSecond, uint32_t* frames);
// Decodes up to `frames` frames of 16-bit interleaved samples into out;
// returns the frames given (0 at the end or on a broken stream).
uint32_t vorbisRead(VorbisStream* stream, int16_t* out, uint32_t frames);
// To a sample frame from the start; 1 on success.
int vorbisSeek(VorbisStream* stream, uint32_t frame);
void vorbisClose(VorbisStream* stream);
