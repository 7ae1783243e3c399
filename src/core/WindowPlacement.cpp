#include "core/WindowPlacement.h"

namespace sorvanto {

namespace {

// Centred as Qt centres one rectangle on another, so a window that fits opens where it always did.
int placeAlong(int start, int room, int size)
{
    return size <= room ? start + (room - 1) / 2 - (size - 1) / 2 : start;
}

} // namespace

ScreenPoint placeWindow(int width, int height, const ScreenRect& screen)
{
    return {placeAlong(screen.x, screen.width, width), placeAlong(screen.y, screen.height, height)};
}

} // namespace sorvanto
