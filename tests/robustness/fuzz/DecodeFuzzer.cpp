// libFuzzer target for the one place where bytes from outside the program are parsed: opening and
// decoding a recording. The input goes through a real file, as Sound/<n>.mp3 does, so the reading code
// is fuzzed along with the decoder. Built and run by run-fuzz.sh, not by CMake.

#include "audio/Mp3Decoder.h"
#include "files/MediaFailure.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One scratch file for the whole run, rewritten for every input and removed at exit.
struct Scratch {
    Scratch()
    {
        const char* base = std::getenv("TMPDIR");
        dir = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/sorvanto-fuzz-XXXXXX";
        if (::mkdtemp(dir.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        file = dir + "/input.mp3";
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch()
    {
        ::unlink(file.c_str());
        ::rmdir(dir.c_str());
    }
    std::string dir;
    std::string file;
};

const std::string& scratchFile()
{
    static const Scratch scratch;
    return scratch.file;
}

void writeInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = ::open(scratchFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror("open scratch file");
        std::abort();
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote <= 0) {
            std::perror("write scratch file");
            std::abort();
        }
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeInput(data, size);
    try {
        const sorvanto::PcmClip clip = sorvanto::decodeMp3File(scratchFile());
        // What the player relies on for anything that decodes.
        if ((clip.channels != 1 && clip.channels != 2) || clip.sampleRate <= 0 || clip.frames() == 0 ||
            clip.samples.size() != clip.frames() * static_cast<std::size_t>(clip.channels))
            std::abort();
    } catch (const sorvanto::MediaFailureError&) {
        // Refusing a file is the expected outcome for most inputs; anything else escaping is a bug.
    }
    return 0;
}
