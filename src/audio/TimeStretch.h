#pragma once

#include "audio/PcmClip.h"

#include <stop_token>

namespace sorvanto {

// `clip` played `speed` times as fast with its pitch kept: below 1 it lasts 1/speed as long, voices
// sounding as they were recorded, only slower. Made with libsonic, a time-stretch made for speech
// that repeats or drops whole pitch periods, so it neither echoes nor warbles as a plain overlap-add
// does. The result has the clip's rate and channels; a speed of 1 (or an empty clip) gives a copy.
// A stop requested through `stop` ends the work early: the clip returned then is cut short, for a
// caller that no longer wants it.
PcmClip timeStretched(const PcmClip& clip, double speed, std::stop_token stop = {});

} // namespace sorvanto
