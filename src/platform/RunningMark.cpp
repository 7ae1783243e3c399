#include "platform/RunningMark.h"

#ifdef _WIN32
#include "core/Identity.h"

#include <windows.h>

#include <string>

RunningMark::RunningMark()
{
    // A second copy opens the same mutex, which is as good: the mark only says that one runs. Should it
    // fail, the program still runs; an installer then cannot tell, as before the mark existed.
    const std::wstring name(sorvanto::kRunningMutexName.begin(), sorvanto::kRunningMutexName.end());
    handle_ = CreateMutexW(nullptr, FALSE, name.c_str());
}

RunningMark::~RunningMark()
{
    if (handle_)
        CloseHandle(handle_);
}
#else
RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;
#endif
