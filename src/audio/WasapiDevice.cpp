/*
 * Keeps one shared-mode stream on the current default output and moves 16-bit samples into its
 * buffer. prepare() looks the default device up again, then either empties the open stream or
 * builds a new one; write() fills the free part of the buffer, play() starts it and played() turns
 * the device clock into frames. A set client_ marks a fully opened stream, so write() and play()
 * fail until prepare() has succeeded. playing_ follows the successful starts and the stops, which
 * spares the device redundant calls.
 */
#include "audio/WasapiDevice.h"

#include "audio/CoTaskMemory.h"
#include "audio/PlaybackRun.h"

#include <algorithm>

namespace sorvanto {
namespace {

constexpr WORD kChannels = 2; // a mono clip is copied to both
constexpr WORD kSampleBytes = sizeof(std::int16_t);
// What the stream holds ahead of the speaker, in 100 ns units: as PulseOutput's, small enough that a
// cut is not missed and large enough that a busy machine does not starve it.
constexpr REFERENCE_TIME kBufferDuration = 60 * 10'000;

} // namespace

std::wstring WasapiDevice::defaultDeviceId()
{
    // The enumerator is made on the first call and kept; a failed creation is tried again on the
    // next.
    if (!devices_ && FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                             __uuidof(IMMDeviceEnumerator), devices_.putVoid())))
        return {};
    ComPtr<IMMDevice> device;
    CoTaskMemory<wchar_t> id;
    if (FAILED(devices_->GetDefaultAudioEndpoint(eRender, eConsole, device.put())) ||
        FAILED(device->GetId(id.put())))
        return {};
    // The stored device is replaced only when the id differs, so device_ and deviceId_ always
    // change together.
    if (!device_ || deviceId_ != id.get()) {
        device_ = std::move(device);
        deviceId_ = id.get();
    }
    return deviceId_;
}

bool WasapiDevice::prepare(int rate)
{
    // The default device may have changed since the last clip (headphones plugged in): the stream
    // follows it.
    const std::wstring before = deviceId_;
    // This call overwrites deviceId_, hence the copy taken first: compared with the member itself,
    // the id would always match and a stream on the former device would be kept.
    const std::wstring id = defaultDeviceId();
    if (id.empty()) {
        close();
        return false;
    }
    if (client_ && id == before && rate == rate_)
        return cut();
    return openClient(rate);
}

bool WasapiDevice::openClient(int rate)
{
    closeStream();
    if (!refill_)
        return false;

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kChannels;
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 8 * kSampleBytes;
    // A stereo frame takes 4 bytes, so 48000 frames a second make 192000 bytes.
    format.nBlockAlign = kChannels * kSampleBytes;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // The mixer converts the clip's rate to the device's: the stream takes every clip as it is.
    const DWORD flags = AUDCLNT_STREAMFLAGS_EVENTCALLBACK | AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM |
                        AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;
    ComPtr<IAudioClient> client;
    // The order matters: the buffer size, the event and the services are available only after
    // Initialize, and an event-driven stream needs its event before it can start.
    if (FAILED(device_->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, client.putVoid())) ||
        FAILED(client->Initialize(AUDCLNT_SHAREMODE_SHARED, flags, kBufferDuration, 0, &format, nullptr)) ||
        FAILED(client->SetEventHandle(refill_.get())) || FAILED(client->GetBufferSize(&bufferFrames_)) ||
        FAILED(client->GetService(__uuidof(IAudioRenderClient), render_.putVoid())) ||
        FAILED(client->GetService(__uuidof(IAudioClock), clock_.putVoid())) ||
        FAILED(clock_->GetFrequency(&clockFrequency_)) || clockFrequency_ == 0) {
        closeStream();
        return false;
    }
    // Stored last, so a stream that failed halfway never counts as open.
    client_ = std::move(client);
    rate_ = rate;
    return true;
}

bool WasapiDevice::cut()
{
    if (!client_)
        return false;
    // Reset works only on a stopped stream; it discards the queued frames and sets the clock back
    // to 0. Stopping one that is already stopped is no failure.
    if (FAILED(client_->Stop()) || FAILED(client_->Reset())) {
        close();
        return false;
    }
    playing_ = false;
    return true;
}

std::optional<std::size_t> WasapiDevice::write(const PcmClip& clip, std::size_t first, std::size_t count)
{
    UINT32 padding = 0;
    if (!client_ || FAILED(client_->GetCurrentPadding(&padding)))
        return std::nullopt;
    // Padding is what is still queued: with 2880 frames of buffer and 2000 queued, 880 fit. The
    // inner min keeps the unsigned subtraction from wrapping.
    const std::size_t frames = std::min<std::size_t>(count, bufferFrames_ - std::min(padding, bufferFrames_));
    // A full buffer gives 0, unlike the empty optional of a failed device.
    if (frames == 0)
        return 0;
    BYTE* buffer = nullptr;
    if (FAILED(render_->GetBuffer(static_cast<UINT32>(frames), &buffer)))
        return std::nullopt;
    copyAsStereo(clip, first, frames, reinterpret_cast<std::int16_t*>(buffer));
    if (FAILED(render_->ReleaseBuffer(static_cast<UINT32>(frames), 0)))
        return std::nullopt;
    return frames;
}

bool WasapiDevice::play()
{
    // WASAPI reports an error when a running stream is started again.
    if (playing_)
        return true;
    if (!client_ || FAILED(client_->Start()))
        return false;
    playing_ = true;
    return true;
}

void WasapiDevice::pause()
{
    if (client_ && playing_)
        client_->Stop();
    playing_ = false;
}

std::optional<std::size_t> WasapiDevice::played() const
{
    UINT64 position = 0;
    if (!clock_ || FAILED(clock_->GetPosition(&position, nullptr)))
        return std::nullopt;
    // Position over frequency is seconds: 96000 at a frequency of 192000 is half a second, or
    // 24000 frames at 48000 Hz. Multiplying first keeps the fraction that integer division would
    // drop.
    return static_cast<std::size_t>(position * static_cast<UINT64>(rate_) / clockFrequency_);
}

void WasapiDevice::close()
{
    closeStream();
    device_.reset();
    deviceId_.clear();
}

void WasapiDevice::closeStream()
{
    if (client_ && playing_)
        client_->Stop();
    playing_ = false;
    // The services go along with the client, since the stream's resources are freed only once all
    // references to them are released.
    clock_.reset();
    render_.reset();
    client_.reset();
    rate_ = 0;
    bufferFrames_ = 0;
    clockFrequency_ = 0;
}

} // namespace sorvanto
