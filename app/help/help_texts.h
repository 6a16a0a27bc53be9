// The built-in texts of the Help menu's text dialogs, carried with every
// byte shifted and shifted back only while they are shown.
#pragma once

namespace spiralux {

// What shiftText adds to each byte to make a stored text readable; storing
// adds the complement (the two add up to 256). The readable texts are plain
// ASCII, below 128, so no stored byte is 0.
constexpr unsigned readingShift = 183;

// Adds, in place, readingShift to every byte of the zero-terminated text for
// direction 0 (stored form to readable form), and 256 - readingShift for
// direction 1 (readable form back to stored form). An empty text is left
// alone. Returns the text.
char* shiftText(char* text, int direction);

}  // namespace spiralux
