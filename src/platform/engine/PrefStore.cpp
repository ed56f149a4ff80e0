/*
 * Keeps typed preferences in a map and stores them as text, one line per value holding key, type
 * letter and value separated by tabs. The constructor loads the file, or a save still queued for
 * it, and keeps whatever lines parse. Setters change the map and raise dirty_; saving serializes
 * the whole map and submits it to the shared SaveWriter, which does the disk work. The mutex
 * guards the map, the dirty flag, the warned keys and the test hook. Destruction flushes, so a
 * caller that wants changes lost must clear the flag first.
 */
#include "platform/engine/PrefStore.h"


#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace Qent {

namespace {

// Tabs separate fields and line ends separate records, so neither may appear raw in a key or text
// value. The backslash is doubled so that Unescape can tell a real one from the start of an
// escape.
void AppendEscaped(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
        }
    }
}

// Reverses AppendEscaped. An unknown escape, or a lone backslash at the end, gives no value at
// all, so Parse drops the line instead of keeping altered text.
std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out.push_back(s[i]);
            continue;
        }
        // Steps onto the character after the backslash; reaching the end here means the escape was
        // cut off.
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\':
                out.push_back('\\');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

const char* TypeName(PrefStore::Type t) {
    switch (t) {
        case PrefStore::Type::Int:
            return "a whole number";
        case PrefStore::Type::Float:
            return "a real number";
        case PrefStore::Type::String:
            return "a text";
    }
    return "?";
}

}  // namespace

PrefStore::PrefStore(std::string folder) : folder_(std::move(folder)) {
    Load();
}

// Writes unsaved changes unless DropUnsaved or Discard cleared the dirty flag before.
PrefStore::~PrefStore() {
    Flush();
}

std::string PrefStore::path() const {
    return folder_ + "/" + kFileName;
}

// Writes the entries in map order. An Int 12 under COINS becomes COINS, a tab, i, a tab, 12 and a
// line end, which is the form Parse expects.
std::string PrefStore::Serialize(const Map& map) {
    std::string out;
    // A key that begins like a byte-order mark must not be read as one: an empty first line
    // (which readers skip) keeps it off the very start.
    if (!map.empty() && std::string_view(map.begin()->first).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        out.push_back('\n');
    for (const auto& [key, v] : map) {
        AppendEscaped(out, key);
        switch (v.type) {
            case Type::Int:
                out += "\ti\t" + ToString(v.i);
                break;
            // Shortest text that reads back as the very same float.
            case Type::Float:
                out += "\tf\t" + Format("{0:R}", v.f);
                break;
            case Type::String:
                out += "\ts\t";
                AppendEscaped(out, v.s);
                break;
        }
        out.push_back('\n');
    }
    return out;
}

// Judges each line on its own, so one damaged line costs only its own value. Reasons for dropped
// lines go to problems when the caller passes a list; with null they are dropped silently. Blank
// lines are skipped without a report but still count in the line numbers.
PrefStore::Map PrefStore::Parse(std::string_view text, std::vector<std::string>* problems) {
    Map map;
    int lineNo = 0;
    auto bad = [&](const char* why) {
        if (problems) problems->push_back("line " + std::to_string(lineNo) + ": " + why);
    };
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        ++lineNo;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Moves on to the next line before any check below can skip this one; otherwise a continue
        // would read the same line forever.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // We write a carriage return only as "\r"; a raw one at the end is a CRLF line end.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // Every line we write ends with a line end: one without it is a cut write, whatever it
        // still looks like ("COINS\ti\t12" may be what is left of 12345).
        if (nl == std::string_view::npos) {
            bad("cut short (no line end)");
            continue;
        }
        const size_t t1 = line.find('\t');
        // With no first tab t2 is npos as well, so the single check below covers a line with no
        // tab and a line with one.
        const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) {
            bad("expected key, type and value separated by tabs");
            continue;
        }
        const std::string_view rawValue = line.substr(t2 + 1);
        if (rawValue.find('\t') != std::string_view::npos) {
            bad("more than three fields");
            continue;
        }
        auto key = Unescape(line.substr(0, t1));
        if (!key) {
            bad("bad escape in the key");
            continue;
        }
        // No key of ours holds one; kept, it would hide the key it damaged under another name.
        if (key->find('\0') != std::string::npos) {
            bad("a zero byte in the key");
            continue;
        }
        // For COINS, tab, i, tab, 12 the tabs are at 5 and 7, so the type is the one character at
        // 6 and the value starts at 8.
        const std::string_view type = line.substr(t1 + 1, t2 - t1 - 1);
        Value v;
        if (type == "i") {
            v.type = Type::Int;
            if (!ParseInt(rawValue, v.i)) {
                bad("bad whole number");
                continue;
            }
        } else if (type == "f") {
            v.type = Type::Float;
            if (!ParseFloat(rawValue, v.f)) {
                bad("bad real number");
                continue;
            }
        } else if (type == "s") {
            v.type = Type::String;
            auto s = Unescape(rawValue);
            if (!s) {
                bad("bad escape in the value");
                continue;
            }
            v.s = std::move(*s);
        } else {
            bad("unknown type (expected i, f or s)");
            continue;
        }
        // When a key is repeated, the last good line wins.
        map[std::move(*key)] = std::move(v);
    }
    return map;
}

void PrefStore::Load() {
    std::lock_guard lock(mutex_);
    map_.clear();
    dirty_ = false;
    // A save still on its way to the disk is what this folder holds.
    if (auto pending = SaveWriter::Shared().Pending(folder_, kFileName)) {
        // Parsed without a problem list: this text is a queued save, not a file that may have been
        // damaged on disk. dirty_ stays false because the writer already has this content.
        map_ = Parse(*pending);
        return;
    }
    const SafeFile::ReadResult read = SafeFile::Read(folder_, kFileName, kMaxFileBytes);
    const std::string file = path();
    // The map stays empty and not dirty, so closing without a change creates no file.
    if (read.status == SafeFile::ReadStatus::Missing) return;  // first run: nothing saved yet
    if (!read.ok()) {
        std::string why;
        // The file could not be read as a whole, so there are no lines to rescue. dirty_ stays
        // false on this path, and Flush writes nothing until a value changes.
        if (auto aside = SafeFile::MoveAside(folder_, kFileName, &why)) {
            LogWarning("Preferences in " + file + " are damaged (" + read.error + "); moved them to " +
                       folder_ + "/" + *aside + " and started from the defaults");
        } else {
            LogWarning("Preferences in " + file + " are damaged (" + read.error + ") and could not be moved aside (" +
                       why + "); starting from the defaults");
        }
        return;
    }
    std::vector<std::string> problems;
    map_ = Parse(read.content, &problems);
    if (problems.empty()) return;
    // Every good line stays; the file as found is kept for whoever wants the rest back. The next
    // save writes the good lines only.
    std::string list;
    // Caps the log line at five reasons: seven problems list five and end with "and 2 more".
    for (size_t i = 0; i < problems.size() && i < 5; ++i) list += (i ? "; " : "") + problems[i];
    if (problems.size() > 5) list += "; and " + std::to_string(problems.size() - 5) + " more";
    std::string why;
    // The copy must be made before the next save replaces the damaged file.
    const auto aside = SafeFile::CopyAside(folder_, kFileName, read.content, &why);
    LogWarning("Preferences in " + file + " are damaged: dropped " + std::to_string(problems.size()) +
               " line(s) (" + list + "), kept the other " + std::to_string(map_.size()) + " value(s)" +
               (aside ? "; the file as found is kept as " + folder_ + "/" + *aside
                      : "; could not keep a copy (" + why + ")"));
    // Makes the next Flush write the cleaned values even if the game changes nothing.
    dirty_ = true;
}

// Returns a copy, so the caller can use the value after the lock is released while another thread
// changes the map.
std::optional<PrefStore::Value> PrefStore::Get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    return it->second;
}

// Takes the lock itself. The getters call it after Get has returned and released the mutex.
void PrefStore::WarnType(std::string_view key, Type stored, const char* wanted) const {
    std::lock_guard lock(mutex_);
    if (!typeWarned_.insert(std::string(key)).second) return;  // once per key, not every frame
    LogWarning("Preference " + std::string(key) + " holds " + TypeName(stored) + " where " + wanted +
               " is read; using the default");
}

// A missing key gives the fallback silently, while a key of another type also logs a warning.
// Nothing is converted: a stored Float 3 read as an int gives the fallback. The other getters
// follow the same pattern.
int PrefStore::GetInt(std::string_view key, int fallback) const {
    const auto v = Get(key);
    if (!v) return fallback;
    if (v->type == Type::Int) return v->i;
    WarnType(key, v->type, TypeName(Type::Int));
    return fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto v = Get(key);
    if (!v) return fallback;
    if (v->type == Type::Float) return v->f;
    WarnType(key, v->type, TypeName(Type::Float));
    return fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto v = Get(key);
    if (!v) return std::string(fallback);
    if (v->type == Type::String) return v->s;
    WarnType(key, v->type, TypeName(Type::String));
    return std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return map_.find(key) != map_.end();
}

// Replaces type and value together, so a key can change type. Setting an equal value leaves dirty_
// alone, so a game that sets the same value every frame causes no extra write at the next Flush.
void PrefStore::Set(std::string_view key, Value v) {
    std::lock_guard lock(mutex_);
    const auto it = map_.find(key);
    if (it != map_.end()) {
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        map_.emplace(std::string(key), std::move(v));
    }
    dirty_ = true;
}

void PrefStore::SetInt(std::string_view key, int v) {
    Set(key, Value{Type::Int, v, 0, {}});
}
void PrefStore::SetFloat(std::string_view key, float v) {
    Set(key, Value{Type::Float, 0, v, {}});
}
void PrefStore::SetString(std::string_view key, std::string_view v) {
    Set(key, Value{Type::String, 0, 0, std::string(v)});
}

// Deleting an absent key is not a change and leaves dirty_ as it was.
void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = map_.find(key);
    if (it == map_.end()) return;
    map_.erase(it);
    dirty_ = true;
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (map_.empty()) return;
    map_.clear();
    dirty_ = true;
}

bool PrefStore::dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

// Clears only the flag: the values stay readable in the map, and a save already submitted to the
// writer is not withdrawn. Discard withdraws that too.
void PrefStore::DropUnsaved() {
    std::lock_guard lock(mutex_);
    dirty_ = false;
}

void PrefStore::Discard() {
    std::lock_guard lock(mutex_);
    dirty_ = false;
    // As if the process died: a save not yet written dies with it.
    SaveWriter::Shared().Forget(folder_, kFileName);
}

// Takes effect from the next save, as SaveLocked copies the hook into each job it builds.
void PrefStore::SetFaultHookForTests(FaultHook hook) {
    std::lock_guard lock(mutex_);
    fault_ = std::move(hook);
}

// Submits the whole map even when nothing changed; Flush is the one that checks dirty_ first.
bool PrefStore::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked({});
}

bool PrefStore::SaveWith(std::vector<SaveFile> guarded) {
    std::lock_guard lock(mutex_);
    return SaveLocked(std::move(guarded));
}

bool PrefStore::Flush() {
    std::lock_guard lock(mutex_);
    return !dirty_ || SaveLocked({});
}

// The caller must hold mutex_, so the text written and the dirty flag describe the same state of
// the map. A setter on another thread waits, and its change marks the store dirty again
// afterwards.
bool PrefStore::SaveLocked(std::vector<SaveFile> guarded) {
    SaveJob job;
    // The preference file goes first in the job and the guarded files follow in the order given.
    job.files.push_back(SaveFile{folder_, kFileName, Serialize(map_)});
    for (SaveFile& f : guarded) job.files.push_back(std::move(f));
    if (fault_) {
        // The job gets its own copy of the hook, so it does not depend on this store still
        // existing when the writer runs it.
        job.fault = [hook = fault_](SafeFile::Step step, std::string_view name) {
            // The hook sees only steps on the preference file; guarded files, and steps not listed
            // below, go ahead.
            if (name != kFileName) return true;
            switch (step) {
                case SafeFile::Step::Write:
                    return hook(SaveStep::WriteTemp);
                case SafeFile::Step::Sync:
                    return hook(SaveStep::SyncTemp);
                case SafeFile::Step::Rename:
                    return hook(SaveStep::Rename);
            }
            return true;
        };
    }
    // The writer owns this content now and keeps trying when it fails; a later save replaces it.
    const bool ok = SaveWriter::Shared().Submit(std::move(job));
    // A failed save stays dirty, so the next Flush, including the one in the destructor, submits
    // the values again.
    dirty_ = !ok;
    return ok;
}

}  // namespace Qent
