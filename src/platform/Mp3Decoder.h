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
// What throws MediaFailureError, carrying a MediaFailure with the path and, per code:
// - the file cannot be opened or read: FolderMissing or FileMissing (no such file, told apart by whether
//   its folder is there), IsFolder, NoPermission, LinkLoop, or ReadError with the system's errno;
// - NotRegularFile (a pipe, device or socket), Empty, or TooLarge above kMaxMp3FileBytes;
// - OtherFormat: a WAV, Ogg or FLAC file under an .mp3 name;
// - NoMpegAudio; OtherLayer when the first frame is MP1 or MP2; NoBitrate when it has none (free
//   format, which decodes garbage when the "frames" are really other data); UnsupportedFormat;
//   FormatChanges; Damaged with libmpg123's code when decoding fails part way;
// - TooLong when it decodes to more than kMaxDecodedSeconds;
// - DecoderUnavailable with libmpg123's code when the decoder cannot be started.
PcmClip decodeMp3File(const std::string& path);

} // namespace sorvanto
