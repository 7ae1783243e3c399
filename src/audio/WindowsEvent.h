#pragma once

#include <windows.h>

#include <utility>

namespace sorvanto {

// A Windows event object that resets itself once a wait has seen it, closed when the holder goes.
class WindowsEvent {
public:
    WindowsEvent()
        : handle_(CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {
    }
    ~WindowsEvent()
    {
        if (handle_ != nullptr)
            CloseHandle(handle_);
    }
    WindowsEvent(const WindowsEvent&) = delete;
    WindowsEvent& operator=(const WindowsEvent&) = delete;

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void set() const { SetEvent(handle_); }

private:
    HANDLE handle_;
};

} // namespace sorvanto
