// The numbers the program's resources are addressed by: the string table's
// strings, the menu commands and the popups of the menu bar.
#pragma once

#include "protocol/generator_protocol.h"

namespace spiralux {

// The string table's numbers.
namespace strings {
constexpr unsigned appName = 2816;
constexpr unsigned noMemoryForBitmap = 2817;
constexpr unsigned noMemoryForPalette = 2818;
constexpr unsigned createPaletteFailed = 2819;
constexpr unsigned noPaletteDisplay = 2820;
constexpr unsigned cannotZoomSoDeep = 2821;
constexpr unsigned selectZoomAreaFirst = 2822;
constexpr unsigned defaultsSet = 2823;
constexpr unsigned noListElementSelected = 2824;
constexpr unsigned notEnoughMemory = 2825;
constexpr unsigned commandLineTooLong = 2826;
constexpr unsigned errorSavingPicture = 2827;
constexpr unsigned unableToOpenFile = 2828;
constexpr unsigned unrecognizedFileFormat = 2829;
constexpr unsigned confirmDefaults = 2830;
constexpr unsigned frame = 2831;
constexpr unsigned maximumFramesReached = 2832;
constexpr unsigned valueNotValid = 2833;
constexpr unsigned errorSavingFilm = 2834;
constexpr unsigned version = 2836;
constexpr unsigned realCoordinateForm = 2837;
constexpr unsigned imaginaryCoordinateForm = 2838;
constexpr unsigned widthForm = 2839;
constexpr unsigned errorExportingFilm = 2850;
constexpr unsigned notALocation = 2851;
constexpr unsigned locationBadLine = 2852;     // with the line number
constexpr unsigned locationBadValue = 2853;    // with the line number and the key
constexpr unsigned locationKeyMissing = 2854;  // with the key
constexpr unsigned errorSavingLocation = 2855;
constexpr unsigned noLocationOnClipboard = 2856;
constexpr unsigned paletteFileBadLine = 2857;         // with the line number
constexpr unsigned paletteFileTooManyColours = 2858;  // with the line number
constexpr unsigned errorSavingPalette = 2859;
constexpr unsigned noRecentLocations = 2860;
}  // namespace strings

// Menu command numbers: the high byte is the menu.
namespace commands {
constexpr unsigned saveAs = 256;
constexpr unsigned exit = 257;
constexpr unsigned openLocation = 258;
constexpr unsigned saveLocation = 259;
// 260 was the Recent Locations dialog's: not to be used again.
// The entries of File > Recent Locations, newest first: eight in a row.
constexpr unsigned recentLocationFirst = 264;
constexpr unsigned recentLocationLast = 271;
constexpr unsigned startDrawing = 512;
constexpr unsigned pauseDrawing = pauseDrawingCommand;  // the generator watches for it
constexpr unsigned resumeDrawing = 514;
constexpr unsigned generateFilm = 515;
constexpr unsigned zoomIn = 516;
constexpr unsigned copy = 517;
constexpr unsigned copyLocation = 518;
constexpr unsigned pasteLocation = 519;
constexpr unsigned back = 530;
constexpr unsigned forward = 531;
constexpr unsigned nextFilmFrame = 767;  // internal: no menu item
constexpr unsigned area = 768;
constexpr unsigned iterations = 769;
constexpr unsigned zoomToNewWindow = 770;
constexpr unsigned zoomToSameWindow = 771;
constexpr unsigned showMode = 772;
constexpr unsigned algorithm = 773;
constexpr unsigned autoStart = 774;
constexpr unsigned autoZoom = 775;
constexpr unsigned setDefaults = 776;
constexpr unsigned showPosition = 790;
constexpr unsigned fitToWindow = 791;
constexpr unsigned statusBar = 792;
constexpr unsigned fullScreen = 793;
constexpr unsigned deepZoom = 794;
constexpr unsigned animate = 1024;
constexpr unsigned stopAnimation = 1025;
constexpr unsigned pong = 1026;
constexpr unsigned reverse = 1027;
constexpr unsigned continuous = 1028;
constexpr unsigned animationSpeed = 1029;
constexpr unsigned loadFilm = 1030;
constexpr unsigned saveFilmAs = 1031;
constexpr unsigned filmParameters = 1032;
constexpr unsigned exportFilm = 1050;
constexpr unsigned palette = 1280;
constexpr unsigned background = 1281;
constexpr unsigned intensity = 1284;
constexpr unsigned pastePalette = 1285;
constexpr unsigned twoColours = 1286;
constexpr unsigned sixteenColours = 1287;
constexpr unsigned manyColours = 1288;
constexpr unsigned greyScale = 1289;
constexpr unsigned savePalette = 1290;
constexpr unsigned loadPalette = 1291;
constexpr unsigned undoColours = 1300;
constexpr unsigned helpIndex = 1536;
constexpr unsigned disclaimer = 1538;
constexpr unsigned termsOfUse = 1539;
constexpr unsigned author = 1540;
constexpr unsigned about = 1541;
}  // namespace commands

// Popups of the menu bar by position.
namespace popups {
constexpr int file = 0, image = 1, options = 2, film = 3, colours = 4, help = 5;
// File > Recent Locations, by position in the File popup.
constexpr int recentLocationsInFile = 4;
}  // namespace popups

// The menu a command belongs to: its number's high byte.
namespace menus {
constexpr unsigned file = 1, image = 2, options = 3, film = 4, colours = 5, help = 6;
constexpr unsigned of(unsigned command) { return command >> 8; }
}  // namespace menus

}  // namespace spiralux
