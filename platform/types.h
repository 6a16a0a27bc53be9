// Basic types and handles of the platform layer that stands in for the old
// 16-bit window system: the program's code is written in its vocabulary.
#pragma once

#include <cstdint>

namespace plat {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned;
using BOOL = int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are small numbers into the layer's own tables; 0 is "none".
enum class HWND : std::uint16_t {};
enum class HDC : std::uint16_t {};
enum class HPALETTE : std::uint16_t {};
enum class HBRUSH : std::uint16_t {};
enum class HPEN : std::uint16_t {};
enum class HMENU : std::uint16_t {};
enum class HINSTANCE : std::uint16_t {};
enum class HGLOBAL : std::uint16_t {};
enum class HLOCAL : std::uint16_t {};
enum class HCURSOR : std::uint16_t {};
enum class HICON : std::uint16_t {};
enum class HACCEL : std::uint16_t {};
using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

template <class H>
constexpr bool isNull(H handle) {
    return static_cast<std::uint16_t>(handle) == 0;
}

template <class H>
constexpr std::uint16_t handleValue(H handle) {
    return static_cast<std::uint16_t>(handle);
}

struct POINT {
    int x;
    int y;
};

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// A dialog procedure answers TRUE for a message it handled.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

constexpr WORD LOWORD(LPARAM l) { return static_cast<WORD>(static_cast<std::uintptr_t>(l) & 0xFFFF); }
constexpr WORD HIWORD(LPARAM l) { return static_cast<WORD>((static_cast<std::uintptr_t>(l) >> 16) & 0xFFFF); }
constexpr LPARAM MAKELONG(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<std::int32_t>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16)));
}
constexpr BYTE LOBYTE(WORD w) { return static_cast<BYTE>(w & 0xFF); }
constexpr BYTE HIBYTE(WORD w) { return static_cast<BYTE>(w >> 8); }

// Colours: 0x00bbggrr; a palette-relative colour has 0x01 in its top byte.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

}  // namespace plat
