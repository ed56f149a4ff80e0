#pragma once
// The preference file: a typed map (int, float, string) kept as "prefs.tsv" in the data folder,
// one "key<TAB>type<TAB>value" line per entry, type i, f or s, with backslash escapes for tab,
// newline, carriage return and backslash in keys and values. Saving writes the whole map to a
// temporary file, syncs it and renames it over the old one, so a crash leaves either the old or
// the new file, never half of one. A file that does not parse is moved aside (prefs.tsv.damaged),
// a warning is logged and the store starts empty: the player loses settings, never the game.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Qent {

class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.tsv";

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

    // Writes the whole map now. False (and an error logged naming the folder) when it could not.
    bool Save();
    // Saves only when something changed since the last save or load.
    bool Flush();
    bool dirty() const;
    // Forgets unsaved changes so that destruction writes nothing.
    void Discard();

    void SetFaultHookForTests(FaultHook hook);

    // The file format on its own.
    static std::string Serialize(const Map& map);
    // nullopt and a reason (with the line number) when the text is damaged.
    static std::optional<Map> Parse(std::string_view text, std::string* error = nullptr);

private:
    void Load();
    bool SaveLocked();
    void Set(std::string_view key, Value v);

    std::string folder_;
    mutable std::mutex mutex_;
    Map map_;
    bool dirty_ = false;
    FaultHook fault_;
};

}  // namespace Qent
