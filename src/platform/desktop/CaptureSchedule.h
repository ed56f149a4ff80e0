#pragma once
// Screen captures at chosen moments of a windowed run, for tests and documentation:
//   --screenshot-at FRAME:FILE        the FRAME-th frame the window draws (1 is the first)
//   --screenshot-on NAME[+N]:FILE     N frames (default 0) after an active object named NAME has been
//                                     in the scene at the start of two frames in a row (objects that
//                                     show only while a new scene wakes up do not count)
// A capture whose object has shown up is still taken when the game asks to quit before it is due: the
// window runs on for a few frames (see HasTriggeredPending).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qent {

class CaptureSchedule {
public:
    struct Entry {
        std::string file;
        int frame = 0;       // at-frame captures; 0 for object triggers
        std::string object;  // object triggers
        int delay = 0;
        int seenStreak = 0;    // frames in a row the object was there
        int triggeredAt = -1;  // frame in which it counted as shown
        bool taken = false;
    };

    // An error message for a malformed spec.
    static std::optional<std::string> ParseAt(std::string_view spec, Entry& out);
    static std::optional<std::string> ParseOn(std::string_view spec, Entry& out);

    void Add(Entry entry) { entries_.push_back(std::move(entry)); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // Files to capture in the frame about to run. objectShown answers whether an active object of that
    // name exists now.
    std::vector<std::string> Due(int frame, const std::function<bool(const std::string&)>& objectShown);
    // Object captures whose object has been seen, not taken yet.
    bool HasTriggeredPending() const;
    bool AllTaken() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace Qent
