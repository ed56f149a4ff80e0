/*
 * Parses capture requests into entries and decides, frame by frame, which files are due. An entry
 * waits either for a fixed frame number or for a named object. Due moves the entries along and is
 * meant to run once per frame with a rising number, since it counts consecutive sightings by its
 * own calls.
 */
#include "platform/desktop/CaptureSchedule.h"

#include <charconv>

namespace Qent {
namespace {

bool WholeNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses "12x", and a number too big for int fails through ec. A minus sign
    // parses, so callers check the range.
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits "WHAT:FILE" at the first colon.
bool Split(std::string_view spec, std::string_view& what, std::string_view& file) {
    const size_t colon = spec.find(':');
    if (colon == std::string_view::npos) return false;
    what = spec.substr(0, colon);
    file = spec.substr(colon + 1);
    return !what.empty() && !file.empty();
}

}  // namespace

std::optional<std::string> CaptureSchedule::ParseAt(std::string_view spec, Entry& out) {
    std::string_view what, file;
    if (!Split(spec, what, file)) return "expected FRAME:FILE, got \"" + std::string(spec) + "\"";
    int frame = 0;
    if (!WholeNumber(what, frame) || frame < 1)
        return "the frame must be a whole number from 1, got \"" + std::string(what) + "\"";
    out = Entry{};
    out.file = std::string(file);
    out.frame = frame;
    return std::nullopt;
}

std::optional<std::string> CaptureSchedule::ParseOn(std::string_view spec, Entry& out) {
    std::string_view what, file;
    if (!Split(spec, what, file)) return "expected NAME[+FRAMES]:FILE, got \"" + std::string(spec) + "\"";
    int delay = 0;
    // The last plus is taken, so "a+b+3" means object "a+b" with delay 3. A name containing a plus
    // therefore needs an explicit delay.
    const size_t plus = what.rfind('+');
    if (plus != std::string_view::npos) {
        if (!WholeNumber(what.substr(plus + 1), delay) || delay < 0)
            return "the delay after + must be a whole number of frames, got \"" + std::string(what) + "\"";
        what = what.substr(0, plus);
    }
    if (what.empty()) return "no object name in \"" + std::string(spec) + "\"";
    out = Entry{};
    out.file = std::string(file);
    out.object = std::string(what);
    out.delay = delay;
    return std::nullopt;
}

std::vector<std::string> CaptureSchedule::Due(int frame,
                                              const std::function<bool(const std::string&)>& objectShown) {
    std::vector<std::string> due;
    for (Entry& e : entries_) {
        if (e.taken) continue;
        bool now = false;
        if (e.object.empty()) {
            now = frame == e.frame;
        } else {
            // Once triggered, the object is no longer looked up and may vanish. Seen in frames 10
            // and 11 with delay 5, it triggers at 11 and is due at 16.
            if (e.triggeredAt < 0) {
                e.seenStreak = (objectShown && objectShown(e.object)) ? e.seenStreak + 1 : 0;
                if (e.seenStreak >= 2) e.triggeredAt = frame;
            }
            now = e.triggeredAt >= 0 && frame >= e.triggeredAt + e.delay;
        }
        if (now) {
            // Set when the file is handed out, whether or not the capture later succeeds.
            e.taken = true;
            due.push_back(e.file);
        }
    }
    return due;
}

bool CaptureSchedule::HasTriggeredPending() const {
    // A single sighting already counts, but fixed-frame entries do not, so they never hold up
    // quitting.
    for (const Entry& e : entries_)
        if (!e.taken && !e.object.empty() && (e.triggeredAt >= 0 || e.seenStreak > 0)) return true;
    return false;
}

bool CaptureSchedule::AllTaken() const {
    for (const Entry& e : entries_)
        if (!e.taken) return false;
    return true;
}

}  // namespace Qent
