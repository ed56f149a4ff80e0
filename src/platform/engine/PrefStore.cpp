#include "platform/engine/PrefStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace Qent {

namespace {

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

std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out.push_back(s[i]);
            continue;
        }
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

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Finds a free name next to the damaged file so an earlier damaged copy is never overwritten.
std::string AsideName(const std::string& path) {
    std::string candidate = path + ".damaged";
    struct stat st;
    for (int n = 1; ::lstat(candidate.c_str(), &st) == 0 && n < 1000; ++n)
        candidate = path + ".damaged." + std::to_string(n);
    return candidate;
}

}  // namespace

PrefStore::PrefStore(std::string folder) : folder_(std::move(folder)) {
    Load();
}

PrefStore::~PrefStore() {
    Flush();
}

std::string PrefStore::path() const {
    return folder_ + "/" + kFileName;
}

std::string PrefStore::Serialize(const Map& map) {
    std::string out;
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

std::optional<PrefStore::Map> PrefStore::Parse(std::string_view text, std::string* error) {
    Map map;
    int lineNo = 0;
    auto fail = [&](const char* why) -> std::optional<Map> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        ++lineNo;
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (line.empty()) continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) return fail("expected key, type and value separated by tabs");
        const std::string_view rawValue = line.substr(t2 + 1);
        if (rawValue.find('\t') != std::string_view::npos) return fail("more than three fields");
        auto key = Unescape(line.substr(0, t1));
        if (!key) return fail("bad escape in the key");
        const std::string_view type = line.substr(t1 + 1, t2 - t1 - 1);
        Value v;
        if (type == "i") {
            v.type = Type::Int;
            if (!ParseInt(rawValue, v.i)) return fail("bad whole number");
        } else if (type == "f") {
            v.type = Type::Float;
            if (!ParseFloat(rawValue, v.f)) return fail("bad real number");
        } else if (type == "s") {
            v.type = Type::String;
            auto s = Unescape(rawValue);
            if (!s) return fail("bad escape in the value");
            v.s = std::move(*s);
        } else {
            return fail("unknown type (expected i, f or s)");
        }
        map[std::move(*key)] = std::move(v);
    }
    return map;
}

void PrefStore::Load() {
    std::lock_guard lock(mutex_);
    map_.clear();
    dirty_ = false;
    const std::string file = path();
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return;  // first run: nothing saved yet
    std::string reason;
    std::optional<Map> parsed;
    if (S_ISREG(st.st_mode)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in && (text << in.rdbuf(), !in.bad())) {
            parsed = Parse(text.str(), &reason);
        } else {
            reason = "cannot read it (" + ErrnoText() + ")";
        }
    } else {
        reason = "it is not a regular file";
    }
    if (parsed) {
        map_ = std::move(*parsed);
        return;
    }
    const std::string aside = AsideName(file);
    if (std::rename(file.c_str(), aside.c_str()) == 0) {
        LogWarning("Preferences in " + file + " are damaged (" + reason + "); moved them to " + aside +
                   " and started from the defaults");
    } else {
        LogWarning("Preferences in " + file + " are damaged (" + reason + ") and could not be moved aside (" +
                   ErrnoText() + "); starting from the defaults");
    }
}

std::optional<PrefStore::Value> PrefStore::Get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    return it->second;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    const auto v = Get(key);
    return v && v->type == Type::Int ? v->i : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto v = Get(key);
    return v && v->type == Type::Float ? v->f : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto v = Get(key);
    return v && v->type == Type::String ? v->s : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return map_.find(key) != map_.end();
}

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

void PrefStore::Discard() {
    std::lock_guard lock(mutex_);
    dirty_ = false;
}

void PrefStore::SetFaultHookForTests(FaultHook hook) {
    std::lock_guard lock(mutex_);
    fault_ = std::move(hook);
}

bool PrefStore::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

bool PrefStore::Flush() {
    std::lock_guard lock(mutex_);
    return !dirty_ || SaveLocked();
}

bool PrefStore::SaveLocked() {
    const std::string file = path();
    const std::string temp = file + ".tmp";
    auto failed = [&](const std::string& what) {
        LogError("Could not save the preferences in " + folder_ + ": " + what +
                 ". Choose a writable data folder with --data-dir DIR.");
        return false;
    };
    auto allowed = [&](SaveStep step) { return !fault_ || fault_(step); };

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);  // a folder removed while running comes back
    const std::string text = Serialize(map_);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("cannot create " + temp + " (" + ErrnoText() + ")");
    auto abandon = [&](const std::string& what) {
        ::close(fd);
        ::unlink(temp.c_str());
        return failed(what);
    };
    if (!allowed(SaveStep::WriteTemp)) return abandon("interrupted while writing " + temp);
    if (!WriteAll(fd, text)) return abandon("cannot write " + temp + " (" + ErrnoText() + ")");
    if (!allowed(SaveStep::SyncTemp)) return abandon("interrupted while syncing " + temp);
    if (::fsync(fd) != 0) return abandon("cannot sync " + temp + " (" + ErrnoText() + ")");
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return failed("cannot close " + temp + " (" + ErrnoText() + ")");
    }
    // Stopping here is what a crash between the two steps looks like: the temporary file is
    // complete, the real one still holds the previous save.
    if (!allowed(SaveStep::Rename)) return failed("interrupted before replacing " + file);
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(temp.c_str());
        return failed("cannot replace " + file + " (" + why + ")");
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    dirty_ = false;
    return true;
}

}  // namespace Qent
