#include "ui/Project1.h"

#include "platform/RunningMark.h"

int main(int argc, char* argv[])
{
    // Held for the whole run, so an installer waits until Sorvanto has ended.
    const RunningMark running;
    return Project1(argc, argv);
}
