/*
 * Keeps a list of drawn areas with an index to the current one and moves the settings along it.
 * Starting a drawing appends through recordDrawnArea; historyCommand moves the index, copies the
 * area into the settings and may post a new start. That start records again, so the restored
 * settings must equal the stored entry, or the entries ahead would be lost.
 */
#include "app/drawing/area_history.h"

#include <optional>

#include "app/core/deep_zoom.h"
#include "app/core/messages.h"
#include "app/core/resource_ids.h"
#include "app/core/window_title.h"
#include "app/drawing/painting.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

// At index 3, settings that differ from entry 3 give 3, and matching ones give 2. At index 0 with
// matching settings there is no target.
std::optional<std::size_t> backTarget(const Program& p) {
    const AreaHistory& h = p.drawing.history;
    if (h.areas.empty()) return std::nullopt;
    if (areaOf(p) != h.areas[h.current]) return h.current;
    if (h.current == 0) return std::nullopt;
    return h.current - 1;
}

std::optional<std::size_t> forwardTarget(const Program& p) {
    const AreaHistory& h = p.drawing.history;
    // Adding on the left avoids size() - 1, which would wrap to a huge number for an empty list.
    if (h.current + 1 >= h.areas.size()) return std::nullopt;
    return h.current + 1;
}

}  // namespace

DrawnArea areaOf(const PictureSettings& s) {
    return DrawnArea{s.centreRe, s.centreIm, s.areaWidth, s.iterations, s.pictureWidth, s.pictureHeight, {}, 0};
}

DrawnArea areaOf(const Program& p) {
    DrawnArea a = areaOf(p.settings);
    if (!p.deep.on) return a;
    // The place is stored only when it differs from the one the settings give; historyCommand
    // rebuilds an absent one with Place::ofSettings.
    if (Place place = currentPlace(p); !(place == Place::ofSettings(p.settings))) a.place = std::move(place);
    if (const std::int32_t bound = iterationBound(p); bound > shallowIterationLimit) a.deepIterations = bound;
    return a;
}

void recordDrawnArea(Program& p) {
    AreaHistory& h = p.drawing.history;
    const DrawnArea now = areaOf(p);
    if (!h.areas.empty() && h.areas[h.current] == now) return;
    if (!h.areas.empty()) h.areas.resize(h.current + 1);
    h.areas.push_back(now);
    if (h.areas.size() > areaHistoryLength) h.areas.erase(h.areas.begin());
    // Set after the erase, which shifts the entries down by one: with 257 entries cut to 256, the
    // index is 255.
    h.current = h.areas.size() - 1;
}

bool canGoBack(const Program& p) { return backTarget(p).has_value(); }
bool canGoForward(const Program& p) { return forwardTarget(p).has_value(); }

void historyCommand(plat::HWND window, unsigned command) {
    Program& p = program();
    if (p.drawState == Drawing || p.drawState == Animating) return;
    const std::optional<std::size_t> target = command == commands::back ? backTarget(p) : forwardTarget(p);
    if (!target) return;
    AreaHistory& h = p.drawing.history;
    h.current = *target;
    DrawnArea& area = h.areas[h.current];
    PictureSettings& s = p.settings;
    s.centreRe = area.centreRe;
    s.centreIm = area.centreIm;
    s.areaWidth = area.areaWidth;
    s.iterations = area.iterations;
    if (p.deep.on) {
        // Place::ofSettings reads the settings, so the area must already be copied into them.
        setPlace(p, area.place ? *area.place : Place::ofSettings(s));
        setIterationBound(p, area.deepIterations > 0 ? area.deepIterations : area.iterations);
    }
    std::int16_t width = area.pictureWidth, height = area.pictureHeight;
    fitWindow(window, width, height);
    s.pictureWidth = width;
    s.pictureHeight = height;
    // The area as this screen can show it is the one Start drawing will record.
    area.pictureWidth = width;
    area.pictureHeight = height;
    if (p.drawState == Idle) setRestingTitle(window);
    // Posted, not called, so the drawing starts from the message queue after this command has
    // returned.
    if (s.autoStart != 0) plat::PostMessage(window, plat::WM_COMMAND, commands::startDrawing, 0);
}

}  // namespace spiralux
