// What a drawing run tells whoever watches it (the render tool's progress
// line): which picture or film frame it draws, and when the generator is done
// with it. Rows come from the generator's once-per-row read of the queue,
// which the watcher sees through its backend.
#pragma once

#include <string>

namespace spiralux {

class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The generator is called for frame `frame` of a film of `frames`
    // (both 0 for a single picture) of `height` rows; newPicture is 0 when
    // it resumes an interrupted one.
    virtual void generatorCalled(int frame, int frames, int height, bool newPicture) = 0;
    // The generator returned: the picture or frame is done, or paused.
    virtual void generatorReturned() = 0;
    // The frame file of a film frame was written (or not, and the program
    // warned). False stops the film after this frame.
    virtual bool frameFileWritten(const std::string& /*path*/, bool /*written*/) { return true; }
    // A deep picture's reference orbit is this far, 0 to 100 percent.
    virtual void orbitProgress(int /*percent*/) {}
};

}  // namespace spiralux
