#pragma once

#include "audio/PcmClip.h"
#include "platform/RecordingFile.h"

#include <string>

namespace sorvanto {

// A recording is decoded whole before it plays, on the GUI thread, so this bound, with the file's
// (kMaxMp3FileBytes), keeps a stray long recording from freezing the window or eating memory. A spoken
// phrase is a few seconds: the bound is far above that, and low enough that the longest recording it
// lets through still opens before the window would seem to hang (bench/README.md).
inline constexpr int kMaxDecodedSeconds = 10 * 60; // 10 minutes of sound

// Decodes the whole MP3 file at `path` (the system's own name, platform/FileName.h) into signed 16-bit
// samples at the file's own sample rate and channel count (mono or stereo). Only reads the file, through
// readRecordingFile().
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
