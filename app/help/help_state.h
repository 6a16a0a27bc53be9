// What the help feature keeps for the whole run: the built-in texts.
#pragma once

#include <string>

namespace spiralux {

// The built-in texts of the Disclaimer, Terms of use and Author dialogs, in
// their stored (shifted) form except while their dialog is open.
struct HelpTexts {
    std::string disclaimer, terms, author, authorLine;
    bool readable = false;  // a text dialog is open and has shifted its texts back
};
// The texts as the program carries them (app/help/help_texts.cpp).
HelpTexts storedHelpTexts();

struct HelpState {
    HelpTexts texts = storedHelpTexts();
};

}  // namespace spiralux
