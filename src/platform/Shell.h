#pragma once

class QString;

// Hands a web address to the desktop, which opens it with the user's browser. Fire and forget: the
// outcome is not examined and nothing waits for the browser.
void ShellOpen(const QString& address);
