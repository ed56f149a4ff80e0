#pragma once
// Base of the package's trackers: each runs between Start and Stop.
namespace Qent {

class Tracker {
public:
    virtual ~Tracker() = default;
    virtual bool Start() {
        active_ = true;
        return true;
    }
    virtual void Stop() { active_ = false; }
    bool isActive() const { return active_; }

protected:
    bool active_ = false;
};

}  // namespace Qent
