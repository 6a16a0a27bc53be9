// Open files.
#pragma once

#include <unistd.h>

#include "platform/core/handle_table.h"

namespace plat::core {

// An open file descriptor, closed with its record.
class OpenFileRecord {
public:
    explicit OpenFileRecord(int fd) : fd_(fd) {}
    OpenFileRecord(OpenFileRecord&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    OpenFileRecord& operator=(OpenFileRecord&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    OpenFileRecord(const OpenFileRecord&) = delete;
    OpenFileRecord& operator=(const OpenFileRecord&) = delete;
    ~OpenFileRecord() { close(); }

    int fd() const { return fd_; }
    // Closes now; false when the system reported an error.
    bool close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

struct FileSystem {
    HandleTable<OpenFileRecord> files;
    // Calls of FileCreationAllowed and FileWriteAllowed to go before the one
    // that answers no (0: none does).
    int refuseCreationIn = 0;
    int refuseWriteIn = 0;
};

}  // namespace plat::core
