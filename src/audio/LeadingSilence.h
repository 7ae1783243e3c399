#pragma once

#include <cstddef>
#include <cstdint>

namespace sorvanto {

struct PcmClip;

// Where a recording's sound begins: the first frame in which any channel reaches -50 dBFS.
inline constexpr std::int16_t kSoundThreshold = 104; // 32768 * 10^(-50/20) = 103.6
// How much of the quiet before it is kept, so the first sound does not start with a click.
inline constexpr int kKeptLeadMilliseconds = 10;

// Cuts the quiet a recording opens with down to kKeptLeadMilliseconds before its first sound, so a
// selection is heard at once however long the recording waits before it speaks (real recordings often
// open with half a second of room noise). A clip that is quiet throughout, or whose sound begins
// sooner, is left as it is.
void skipLeadingSilence(PcmClip& clip);

// The clip frame where the sound begins, or the clip's length when it never does.
std::size_t firstSoundFrame(const PcmClip& clip);

} // namespace sorvanto
