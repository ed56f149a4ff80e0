#pragma once
// Tracks the image targets of its active data sets.
#include <memory>
#include <string>
#include <vector>

#include "platform/ar/Tracker.h"

namespace Qent {

class DataSet;

class ObjectTracker : public Tracker {
public:
    bool Start() override;

    std::shared_ptr<DataSet> CreateDataSet();
    // A set shipped with the game: one target of the printed picture, named after the file.
    std::shared_ptr<DataSet> LoadDataSet(const std::string& path);
    bool DestroyDataSet(const std::shared_ptr<DataSet>& set, bool destroyTrackables);
    bool ActivateDataSet(const std::shared_ptr<DataSet>& set);
    bool DeactivateDataSet(const std::shared_ptr<DataSet>& set);
    const std::vector<std::shared_ptr<DataSet>>& GetDataSets() const { return sets_; }
    std::vector<std::shared_ptr<DataSet>> GetActiveDataSets() const;

    // Targets out of view lose the pose they kept (their extended tracking starts over).
    void ResetExtendedTracking() { ++resetCount_; }
    int resetCount() const { return resetCount_; }
    // Extended tracking that survives a target leaving the view for long.
    void PersistExtendedTracking(bool on) { persistExtended_ = on; }
    bool persistExtendedTracking() const { return persistExtended_; }

private:
    std::vector<std::shared_ptr<DataSet>> sets_;
    int createdSets_ = 0;
    int resetCount_ = 0;
    bool persistExtended_ = false;
};

}  // namespace Qent
