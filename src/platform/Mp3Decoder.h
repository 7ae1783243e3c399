#pragma once

#include "platform/PcmClip.h"

#include <cstddef>
#include <string>

namespace sorvanto {

// A recording is read whole before it plays, on the GUI thread, so these bounds keep a stray huge file
// from freezing the window or eating memory. A spoken phrase is a few seconds; the limits are far above
// that, and the worst case they let through (ten minutes of 44.1 kHz stereo, 100 MiB of samples)
// decodes in about a second on a 2-core machine.
inline constexpr std::size_t kMaxMp3FileBytes = std::size_t{64} << 20; // 64 MiB on disk
inline constexpr int kMaxDecodedSeconds = 10 * 60;                     // 10 minutes of sound

// Decodes the whole MP3 file at `path` (UTF-8) into signed 16-bit samples at the file's own sample rate
// and channel count (mono or stereo). Only reads the file.
//
// What plays:
// - MPEG-1, -2 and -2.5 Layer III with a fixed or variable bitrate; ID3 tags are skipped.
// - A file cut short after a sound start (an interrupted copy or download) plays the frames that are
//   whole: a partial recording is worth more to the learner than an error box. At least one whole frame
//   must be there.
//
// What throws EMCIDeviceError, with a text naming the file:
// - the file cannot be opened or read: "<path>: <system error text>", e.g. "No such file or directory",
//   "Is a directory", "Permission denied";
// - it is not a regular file, it is empty, or it is larger than kMaxMp3FileBytes;
// - it is a WAV, Ogg or FLAC file under an .mp3 name;
// - it holds no MPEG audio, its first frame is another layer (MP1/MP2) or has no bitrate (free format,
//   which decodes garbage when the "frames" are really other data), or decoding fails part way:
//   "<path> is not a playable MP3 file: <why>" with libmpg123's own reason where it gives one and
//   "Unknown error code" where it does not;
// - it decodes to more than kMaxDecodedSeconds.
PcmClip decodeMp3File(const std::string& path);

} // namespace sorvanto
