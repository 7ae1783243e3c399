#pragma once

// The program from start to end: the application object with its title and icon, the main window
// Form1, and the message loop until that window closes. The window, which the application object owns,
// is destroyed before this returns, so its media player closes whatever recording it has open. Returns
// the program's exit code.
int Project1(int& argc, char** argv);
