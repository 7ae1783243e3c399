#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own. Parsing fontconfig's files is the
// largest piece of work before the first text can be drawn, and it needs nothing from the application
// object, so it can run while that object connects to the display. Qt later finds the configuration
// ready. Where Qt draws text without fontconfig this does nothing.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is read; call before the first font is used, so the reading is
    // not done twice at once.
    void wait();

private:
    std::thread reader_;
};
