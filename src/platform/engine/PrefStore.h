#pragma once
// The preference file: a typed map (int, float, string) kept as "prefs.tsv" in the data folder,
// one "key<TAB>type<TAB>value" line per entry, type i, f or s, with backslash escapes for tab,
// newline, carriage return and backslash in keys and values. Saving hands the whole map to the
// save writer, which writes a temporary file, syncs it and renames it over the old one, so a crash
// leaves either the old or the new file, never half of one. Reading keeps every line that parses:
// a damaged line (a last line without its line end, a zero byte in a key among them) is dropped
// with a warning (a copy of the file as found is kept beside it as prefs.tsv.damaged); CRLF line
// ends and a leading byte-order mark read as plain lines. A file that cannot be read at all (not a
// regular file, too large, unreadable) is moved aside and the store starts empty: the player loses
// settings, never the game.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SaveWriter.h"

namespace Qent {

class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.tsv";
    // Far above what the game's few dozen keys need; a larger file is not ours.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    enum class Type { Int, Float, String };
    struct Value {
        Type type = Type::Int;
        int i = 0;
        float f = 0;
        std::string s;
        friend bool operator==(const Value&, const Value&) = default;
    };
    using Map = std::map<std::string, Value, std::less<>>;

    // Steps of a save, for tests that simulate a crash: a hook returning false stops the save there.
    enum class SaveStep { WriteTemp, SyncTemp, Rename };
    using FaultHook = std::function<bool(SaveStep)>;

    // Reads folder/prefs.tsv (a missing file is an empty store).
    explicit PrefStore(std::string folder);
    // Writes unsaved changes, as on normal exit.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    const std::string& folder() const { return folder_; }
    std::string path() const;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    std::optional<Value> Get(std::string_view key) const;

    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole map now. False (and an error logged naming the folder) when it could not;
    // the save writer keeps trying. With background writing the write happens off this thread.
    bool Save();
    // Saves the map together with files it guards (a digest of theirs is among the values): all
    // are written and synced first, then the preference file is renamed into place before them.
    bool SaveWith(std::vector<SaveFile> guarded);
    // Saves only when something changed since the last save or load.
    bool Flush();
    bool dirty() const;
    // Forgets unsaved changes so that destruction writes nothing; saves already handed to the
    // writer still reach the disk.
    void DropUnsaved();
    // As if the process died here: unsaved changes and saves not yet on disk are forgotten.
    void Discard();

    void SetFaultHookForTests(FaultHook hook);

    // The file format on its own.
    static std::string Serialize(const Map& map);
    // Every line that parses; each damaged line is left out and described (with its line number)
    // in `problems`.
    static Map Parse(std::string_view text, std::vector<std::string>* problems = nullptr);

private:
    void Load();
    bool SaveLocked(std::vector<SaveFile> guarded);
    void WarnType(std::string_view key, Type stored, const char* wanted) const;
    void Set(std::string_view key, Value v);

    std::string folder_;
    mutable std::mutex mutex_;
    Map map_;
    bool dirty_ = false;
    FaultHook fault_;
    mutable std::set<std::string, std::less<>> typeWarned_;
};

}  // namespace Qent
