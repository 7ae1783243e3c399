#pragma once

// While it lives, the system can tell that Sorvanto runs: on Windows it holds the named mutex that the
// installer and the uninstaller look for before they replace or remove the program's files, which
// Windows keeps locked while the program runs. Elsewhere nothing asks, and it holds nothing.
class RunningMark {
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    void* handle_ = nullptr;
};
