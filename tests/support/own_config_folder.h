// Gives the test process a configuration folder of its own before any test
// runs, so that what Qt remembers in the user's folder (the file dialog's
// history, say) plays no part, and nothing a test does is remembered there.
// The folder goes when the process ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace spiralux::testing {

class OwnConfigFolder {
public:
    OwnConfigFolder() {
        if (mkdtemp(folder_.data())) setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    ~OwnConfigFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    OwnConfigFolder(const OwnConfigFolder&) = delete;
    OwnConfigFolder& operator=(const OwnConfigFolder&) = delete;

private:
    std::string folder_ = "/tmp/spiralux-test-config-XXXXXX";
};

inline OwnConfigFolder ownConfigFolder;

}  // namespace spiralux::testing
