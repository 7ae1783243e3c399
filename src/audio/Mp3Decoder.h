#pragma once

#include "audio/PcmClip.h"
#include "files/RecordingFile.h"

#include <stop_token>
#include <string>

namespace sorvanto {

// A recording is decoded whole before it plays, so this bound, with the file's (kMaxMp3FileBytes), keeps
// a stray long recording from eating memory, and from keeping the learner waiting long for its sound
// (a long one is decoded off the GUI thread: audio/Player.h). A spoken phrase is a few seconds: the
// bound is far above that (bench/README.md).
inline constexpr int kMaxDecodedSeconds = 10 * 60; // 10 minutes of sound

// Decodes the whole MP3 file at `path` (the system's own name, files/FileName.h) into signed 16-bit
// samples at the file's own sample rate and channel count (mono or stereo). Only reads the file, through
// RecordingFile.
//
// What plays:
// - MPEG-1, -2 and -2.5 Layer III with a fixed or variable bitrate; ID3 tags are skipped.
// - A file cut short after a sound start (an interrupted copy or download) plays the frames that are
//   whole: a partial recording is worth more to the learner than an error box. At least one whole frame
//   must be there.
// - A file damaged after a real start (a stretch of bad bytes, a frame of another format) plays what
//   decoded before the first bad stretch, for the same reason.
// - Recordings joined into one file play as one: the length is judged by all of them, whatever the
//   first one's header announces.
//
// What throws MediaFailureError, carrying a MediaFailure with the path and, per code:
// - the file cannot be opened or read: FolderMissing or FileMissing (no such file, told apart by whether
//   its folder is there), IsFolder, NoPermission, LinkLoop, or ReadError with the system's errno;
// - NotRegularFile (a pipe, device or socket), Empty, or TooLarge above kMaxMp3FileBytes;
// - OtherFormat: a WAV, Ogg or FLAC file under an .mp3 name;
// - NoMpegAudio; OtherLayer when the first frame is MP1 or MP2; NoBitrate when it has none (free
//   format, which decodes garbage when the "frames" are really other data); UnsupportedFormat;
//   FormatChanges, or Damaged with libmpg123's code, when decoding fails before a real start;
// - TooLong when it decodes to more than kMaxDecodedSeconds;
// - DecoderUnavailable with libmpg123's code when the decoder cannot be started.
//
// A stop requested through `stop` ends the decoding early, with no error: the clip returned then is cut
// short, for a caller that no longer wants it.
PcmClip decodeMp3File(const std::string& path, std::stop_token stop = {});

// The same for a recording already opened: reads the rest of `file` and decodes what it holds.
PcmClip decodeMp3(RecordingFile& file, std::stop_token stop = {});

} // namespace sorvanto
