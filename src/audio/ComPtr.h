#pragma once

#include <utility>

namespace sorvanto {

// Holds one reference to a COM object and releases it when it goes, so no path out of a function leaks
// one. Moves, never copies: every object has one owner.
template <typename Interface> class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(ComPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr))
    {
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // For a call that hands back a new reference through its last argument: the one held before is
    // released first.
    Interface** put()
    {
        reset();
        return &object_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    void reset()
    {
        if (object_ != nullptr)
            std::exchange(object_, nullptr)->Release();
    }

private:
    Interface* object_ = nullptr;
};

} // namespace sorvanto
