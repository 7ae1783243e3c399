#pragma once

#include "audio/ComPtr.h"
#include "audio/PcmClip.h"
#include "audio/WindowsEvent.h"

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <cstddef>
#include <optional>
#include <string>

namespace sorvanto {

// The system's default sound output as one WASAPI shared-mode stream of 16-bit stereo at a clip's rate;
// the system's mixer converts it to the device's own format. Used from one thread only, which has
// joined COM's multithreaded apartment (ComApartment) for as long as this lives. Every call returns
// false or nothing when the device fails (unplugged, taken away, no device at all); close() then lets go
// of it, and the next prepare() opens the default device afresh.
class WasapiDevice {
public:
    WasapiDevice() = default;
    WasapiDevice(const WasapiDevice&) = delete;
    WasapiDevice& operator=(const WasapiDevice&) = delete;

    // A stopped, empty stream at `rate` on the default output device: the one open already while it
    // plays to that device at that rate, otherwise a new one (the old is let go of first).
    bool prepare(int rate);
    // Drops what the device still holds and stops it, silent at once; played() counts from 0 again.
    bool cut();
    // Hands the device as many of `count` frames of `clip` from `first` as it has room for; how many.
    std::optional<std::size_t> write(const PcmClip& clip, std::size_t first, std::size_t count);
    bool play();
    // Stops the stream, keeping what it holds: a stopped stream lets the device sleep.
    void pause();
    // The frames the device has played since cut(), by its own clock.
    std::optional<std::size_t> played() const;
    // Signalled each time the device has room for more; null while closed.
    HANDLE refillEvent() const { return client_ ? refill_.get() : nullptr; }
    bool isOpen() const { return static_cast<bool>(client_); }
    // Lets go of the stream and the device.
    void close();

private:
    // The default output device's id, or empty when there is none.
    std::wstring defaultDeviceId();
    bool openClient(int rate);
    // Lets go of the stream, keeping the device.
    void closeStream();

    ComPtr<IMMDeviceEnumerator> devices_;
    ComPtr<IMMDevice> device_;
    std::wstring deviceId_;
    ComPtr<IAudioClient> client_;
    ComPtr<IAudioRenderClient> render_;
    ComPtr<IAudioClock> clock_;
    WindowsEvent refill_;
    int rate_ = 0;
    UINT32 bufferFrames_ = 0;
    UINT64 clockFrequency_ = 0;
    bool playing_ = false;
};

} // namespace sorvanto
