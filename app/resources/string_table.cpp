// The string table: every text the program shows.
#include "app/resources/resource_parts.h"

namespace spiralux::resources {

// Callers get these texts through loadMessage by number, so a number here must stay equal to its
// constant in strings. The numbers have gaps, and a new text can take any unused one; if a number
// is listed twice, the map keeps the first text and drops the second without a word.
std::map<plat::UINT, std::string> stringTable() {
    // Some texts are printf formats, and their conversions must match the arguments in kind and
    // order: 2853 takes a line number, then a name, while the palette messages 2857 and 2858 take
    // just the line number that withLine gives them. The text of 2860 also stands in mainMenu, so
    // the two should be changed together.
    return {
        {2816, "Spiralux"},
        {2817, "Not enough memory for bitmap"},
        {2818, "Not enough memory for palette"},
        {2819, "CreatePalette() failed"},
        {2820, "Display device does not\nsupport a palette"},
        {2821, "Sorry, cannot zoom so deep"},
        {2822, "You must select a zoom area first!"},
        {2823, "The default value have been set"},
        {2824, "No elements from the list were selected"},
        {2825, "Not enough memory to complete the operation"},
        {2826, "Command line for next instance longer than 132 characters"},
        {2827, "Error while saving picture to file"},
        {2828, "Unable to open file"},
        {2829, "Unrecognized file format"},
        {2830, "OK to set all the default values?"},
        {2831, "Frame"},
        {2832, "The maximum number of frames has been reached"},
        {2833, "The value is not valid.\nMust be in the range"},
        {2834, "Error while saving film to file"},
        {2836, "Version "},
        {2837, "The real coordinate must be a number, such as -0.7"},
        {2838, "The imaginary coordinate must be a number, such as 0.25"},
        {2839, "The width must be a number greater than 0, such as 3.0"},
        {2850, "Error while exporting film to file"},
        {2851, "This is not a Spiralux location: its first line must be \"spiralux-location 1\""},
        {2852, "Line %d of the location is not of the form key = value"},
        {2853, "Line %d of the location: the value of %s is not valid"},
        {2854, "The location has no %s"},
        {2855, "Error while saving location to file"},
        {2856, "The clipboard holds no Spiralux location"},
        {2857, "Line %d of the palette file is not valid"},
        {2858, "Line %d of the palette file: a palette has at most 236 colors"},
        {2859, "Error while saving palette to file"},
        {2860, "(none)"},
    };
}

}  // namespace spiralux::resources
