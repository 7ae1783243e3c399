#pragma once

class QString;

// An error box's text about a file: `sentences` (already translated, each ending in its language's own
// full stop), then the file's path alone on the last line, in quotes. The quotes show exactly where a
// path with spaces or odd characters begins and ends, and the box's closing full stop is never added
// after a quote, so the path is always shown exactly as it is.
QString fileErrorText(const QString& sentences, const QString& path);
