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

// OF_CREATE makes the file (an existing one is emptied) for writing; OF_READ
// opens for reading, OF_WRITE and OF_READWRITE an existing file for writing.
// OF_EXIST only tells whether the file can be opened (0) and keeps nothing
// open. Returns HFILE_ERROR on failure, with the error in nErrCode (2 file
// not found, 3 path not found, 4 too many open files, 5 access denied, also
// for a folder and, for reading, anything but a regular file: a FIFO or a
// device, opened without waiting for a writer; 31 other). szPathName gets
// the full path, cut to fit.
HFILE OpenFile(const char* path, OFSTRUCT* info, UINT style);
// Reads until count bytes or the end of the file: bytes read, or (UINT)-1 on error.
UINT _lread(HFILE file, void* buffer, UINT count);
// Bytes written: fewer than count when the disk is full; (UINT)-1 on an error
// before anything was written.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// 0, or HFILE_ERROR for a handle that is not open.
HFILE _lclose(HFILE file);

// The program's own file writer asks these before it creates a file and
// before each write. They say no only when a test has asked the headless
// backend to refuse (as a folder that cannot be written, or a full disk,
// would), so that the failure paths run for any user, root among them.
bool FileCreationAllowed();
bool FileWriteAllowed();

}  // namespace plat
