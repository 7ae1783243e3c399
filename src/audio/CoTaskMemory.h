#pragma once

#include <objbase.h>

#include <utility>

namespace sorvanto {

// Memory a COM call hands back for the caller to free with CoTaskMemFree (a device's name, a format),
// freed when the holder goes.
template <typename Type> class CoTaskMemory {
public:
    CoTaskMemory() = default;
    ~CoTaskMemory() { CoTaskMemFree(memory_); }
    CoTaskMemory(const CoTaskMemory&) = delete;
    CoTaskMemory& operator=(const CoTaskMemory&) = delete;

    Type* get() const { return memory_; }
    Type* operator->() const { return memory_; }
    // For the call that fills it: what was held before is freed first.
    Type** put()
    {
        CoTaskMemFree(std::exchange(memory_, nullptr));
        return &memory_;
    }

private:
    Type* memory_ = nullptr;
};

} // namespace sorvanto
