// The one way the program writes a file: whole or not at all.
//
// The data goes to a temporary file in the target's folder, is flushed to the
// disk and then renamed over the target. A symbolic link is followed, so the
// file it points to is replaced and the link stays. A target that exists and
// is not a regular file (a device, a FIFO, a socket, a folder) is refused. An
// existing file's permission bits, owner and group are kept where the process
// may set them; when the owner cannot be kept, the set-user-id and
// set-group-id bits are dropped. A file with several hard links is replaced by
// a new file: the other links keep the old contents. On any failure the
// temporary is removed and an existing target is left as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace spiralux {

// Finished files held back from their targets until a whole run has
// succeeded (spiralux-render): while a writer's commit finds a HeldFiles in
// the program's export state, it leaves its synced temporary beside the
// target and hands it over. release renames them all over their targets; the
// destructor removes those never released. The temporaries stay known to the
// signal handler until then.
class HeldFiles {
public:
    HeldFiles() = default;
    ~HeldFiles();
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;

    // Takes a finished temporary: its folder's descriptor (now owned here),
    // its name and the target's name in that folder.
    void hold(int folder, std::string temporary, std::string target);
    // Renames every held temporary over its target, in the order held;
    // false when one could not be renamed (that one is removed).
    bool release();
    // Removes every held temporary.
    void discard();

private:
    struct Held {
        int folder;
        std::string temporary, target;
    };
    std::vector<Held> held_;
};

class SafeFileWriter {
public:
    // Resolves the target and opens the temporary beside it; see isOpen.
    explicit SafeFileWriter(const std::string& target);
    // Removes the temporary unless commit succeeded.
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False when the target was refused or no temporary could be made.
    bool isOpen() const { return file_ >= 0; }
    // Appends the bytes; false on any error (a full disk among them).
    bool write(const void* data, std::size_t size);
    // The temporary's descriptor, for libraries that write or seek through
    // one themselves; -1 when not open.
    int descriptor() const { return file_; }
    // Flushes the data to the disk and renames the temporary over the target.
    // False on failure (the temporary is then removed). Nothing more may be
    // written afterwards.
    bool commit();

private:
    void discard();

    int folder_ = -1;  // the target's folder, open for the temporary's name
    int file_ = -1;
    std::string name_;  // the target's name in its folder
    std::string temporary_;
    bool failed_ = false;
};

// Writes a file with one call: fill writes the contents through the writer
// and says whether it succeeded. True when the target now holds them.
bool writeFileSafely(const std::string& target, const std::function<bool(SafeFileWriter&)>& fill);

// For command-line tools: SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2
// and SIGALRM remove the temporaries under way (and those held), then end the
// process as the signal would have. SIGXFSZ is ignored, so that a write past
// the file-size limit fails as any failed write does.
void removeTemporaryOnSignals();

}  // namespace spiralux
