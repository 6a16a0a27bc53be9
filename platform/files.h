// File access the program uses: create, open for reading, read, write, close.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_EXIST = 0x4000;

struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[128];
};

// OF_CREATE makes the file (an existing one is emptied); OF_READ opens for
// reading. Returns HFILE_ERROR on failure, with the error in nErrCode.
HFILE OpenFile(const char* path, OFSTRUCT* info, UINT style);
// Bytes read, or (UINT)-1 on error.
UINT _lread(HFILE file, void* buffer, UINT count);
// Bytes written, or (UINT)-1 on error.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
HFILE _lclose(HFILE file);

}  // namespace plat
