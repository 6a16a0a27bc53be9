// What the places feature keeps for the whole run: the text of the last
// location taken, so that a location written while the area is still that
// one carries every digit the file gave, and the recent locations shown.
#pragma once

#include <string>
#include <vector>

namespace spiralux {

struct PlacesState {
    std::string centreRe, centreIm, width;
    // The doubles the texts were taken as; the texts hold while the settings do.
    double takenRe = 0, takenIm = 0, takenWidth = 0;
    bool holdsText = false;
    // The paths File > Recent Locations shows, newest first: its entries
    // open these, whatever another instance wrote to the list since.
    std::vector<std::string> recentShown;
};

}  // namespace spiralux
