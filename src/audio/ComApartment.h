#pragma once

#include <objbase.h>

namespace sorvanto {

// COM for the thread that makes it, for as long as it lives: the sound output's worker joins the
// multithreaded apartment, whose objects it may use without a message loop. Made and destroyed on the
// same thread; every COM object the thread holds must be released before it goes.
class ComApartment {
public:
    ComApartment()
        : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED))
    {
    }
    ~ComApartment()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool joined() const { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

} // namespace sorvanto
