// The film file reader, fed the bytes of a file, with the program started
// once and the model's memory kept small so that a head asking for huge
// frames meets the memory warnings rather than the machine's limits.
#include <cstdint>

#include "app/core/program_state.h"
#include "app/film/film_file.h"
#include "app/film/film_store.h"
#include "fuzz/small_program.h"
#include "platform/headless/scripted_answers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startSmallProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    spiralux::Program& p = spiralux::program();
    spiralux::readFilmData(p, data, size);
    spiralux::clearFilm(p.film.store);
    plat::headless::scriptedAnswers().messageBoxes.clear();  // the warnings shown, kept no longer
    return 0;
}
