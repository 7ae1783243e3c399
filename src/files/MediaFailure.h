#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace sorvanto {

// What went wrong when a recording could not be opened, with the details the person at the keyboard
// needs to put it right. Only the fields the code names are set; describeMediaFailure() words it.
struct MediaFailure {
    enum class Code {
        FolderMissing,      // the folder the file should be in is not there (errno ENOENT)
        FileMissing,        // the folder is there, the file is not (ENOENT)
        IsFolder,           // a folder has the file's name (EISDIR)
        NotRegularFile,     // a pipe, device or socket has the file's name
        NoPermission,       // EACCES or EPERM
        LinkLoop,           // symbolic links that lead round in a circle (ELOOP)
        ReadError,          // any other failure to open or read: systemError
        TooLarge,           // bytes (0 when the file grew while it was read) above maxBytes
        Empty,              // the file has no bytes at all
        OtherFormat,        // a recording of another kind under an .mp3 name: format
        NoMpegAudio,        // no MPEG audio frame in it
        OtherLayer,         // MPEG audio of another layer: layer (1 or 2)
        NoBitrate,          // the first frame has no valid bitrate (free format or stray data)
        UnsupportedFormat,  // a sample format the player does not take
        FormatChanges,      // the sample rate or channel count changes part way
        Damaged,            // the decoder gave up part way: decoderError
        DecoderUnavailable, // the decoder could not be started: decoderError
        TooLong,            // it plays for longer than maxSeconds
    };

    MediaFailure(Code failureCode, std::string filePath)
        : code(failureCode)
        , path(std::move(filePath))
    {
    }

    Code code;
    std::string path;            // the system's own name (files/FileName.h), as given to the decoder
    int systemError = 0;         // errno
    int decoderError = 0;        // libmpg123's error code
    std::string format;          // "WAV", "Ogg", "FLAC"
    int layer = 0;               // MPEG audio layer
    std::uintmax_t bytes = 0;    // size of the file
    std::uintmax_t maxBytes = 0; // the largest file that is read
    int maxSeconds = 0;          // the longest recording that plays
};

// Thrown by the decoder: what went wrong, not yet put into words. The media player turns it into the
// error the user sees (EMCIDeviceError), worded in the program's language, so the decoder carries no
// texts of its own.
class MediaFailureError : public std::exception {
public:
    explicit MediaFailureError(MediaFailure failure)
        : failure_(std::make_shared<const MediaFailure>(std::move(failure)))
    {
    }
    const MediaFailure& failure() const noexcept { return *failure_; }
    const char* what() const noexcept override { return "a recording could not be opened"; }

private:
    std::shared_ptr<const MediaFailure> failure_; // shared, so copying the exception cannot throw
};

} // namespace sorvanto
