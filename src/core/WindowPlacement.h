#pragma once

namespace sorvanto {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a window of `width` x `height` (its frame included) opens on a screen whose free area is
// `screen`: centred on it where it fits. Along a side where it does not fit it starts at the area's
// edge, so its top-left corner, with its title bar and the start of its contents, is always on the
// screen and never above or left of it.
ScreenPoint placeWindow(int width, int height, const ScreenRect& screen);

} // namespace sorvanto
