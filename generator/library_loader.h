// A generator library opened as the program opens it, from the program's
// library folder, for the tests and benchmarks that call MAND_MAIN
// directly. The program itself loads it through the platform's LoadLibrary.
#pragma once

#include <dlfcn.h>

#include <string>

#include "generator/mand_main.h"
#include "platform/system.h"
#include "protocol/deep_call.h"

namespace spiralux::gen {

class GeneratorLibrary {
public:
    explicit GeneratorLibrary(int variant) {
        const std::string path = std::string(plat::libraryFolder()) + "libplexgn" + std::to_string(variant) + ".so";
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            entry_ = reinterpret_cast<MandMainFunction>(dlsym(handle_, "MAND_MAIN"));
            deepEntry_ = reinterpret_cast<MandDeepFunction>(dlsym(handle_, deepEntryName));
        }
    }
    ~GeneratorLibrary() {
        if (handle_) dlclose(handle_);
    }
    GeneratorLibrary(const GeneratorLibrary&) = delete;
    GeneratorLibrary& operator=(const GeneratorLibrary&) = delete;
    MandMainFunction entry() const { return entry_; }
    MandDeepFunction deepEntry() const { return deepEntry_; }

private:
    void* handle_ = nullptr;
    MandMainFunction entry_ = nullptr;
    MandDeepFunction deepEntry_ = nullptr;
};

}  // namespace spiralux::gen
