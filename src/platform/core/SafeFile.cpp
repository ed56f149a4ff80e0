/*
 * Reads, writes and sets aside single files by names relative to an open descriptor of their
 * folder. A write passes through Stage, Publish and SyncFolder in that order: the content is
 * written and synced under a temporary name, renamed over the real one, and the folder is then
 * synced so that the rename itself lasts. Stage and Publish share nothing but the name TempName
 * gives, so both must get the same folder and name. No state is kept between calls. Failures are
 * described from errno, so it has to be read before a cleanup call can change it.
 */
#include "platform/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Qent::SafeFile {

namespace {

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// The folder as a descriptor, closed at scope end.
class Folder {
public:
    // An empty path means the current folder. When the open fails, fd() is negative and error()
    // holds the reason; after a successful open error() means nothing.
    explicit Folder(const std::string& path)
        : fd_(::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), err_(errno) {}
    ~Folder() {
        if (fd_ >= 0) ::close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const { return fd_; }
    int error() const { return err_; }

private:
    // Must stay declared before err_: members are initialised in this order, and err_ has to copy
    // errno after the open has run.
    int fd_;
    int err_;
};

// Owns one file descriptor and closes it at scope end, so early returns leak nothing. A negative
// value stands for a failed open and is left alone.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result (a delayed write error can show up only here).
    bool Close() {
        const int fd = fd_;
        // Cleared before closing so that the destructor cannot close the same number again, which
        // by then may belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes everything or returns false with errno set by the failed write. The system may accept
// only part: if 4 of 10 bytes go through, the loop comes back with the remaining 6. Empty data
// succeeds without a write.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Callers test this before the real system call, so a refused step never happens. Without a hook
// every step is allowed.
bool Allowed(const FaultHook& fault, Step step, std::string_view name) {
    if (!fault || fault(step, name)) return true;
    // Callers build their message from errno, so a simulated failure must leave one there too.
    errno = EIO;
    return false;
}

// The result always holds a text: Stage and others return it directly as their error, while Read
// and MoveAside dereference it without a check.
std::optional<std::string> BadName(std::string_view name) {
    return "\"" + std::string(name) + "\" is not a plain file name";
}

// A free "name.damaged" or "name.damaged.N" in the folder.
std::string FreeAsideName(int dirFd, std::string_view name) {
    const std::string base = std::string(name) + ".damaged";
    std::string candidate = base;
    struct stat st;
    // Links are not followed, so even a dangling one counts as taken. With "a.damaged" and
    // "a.damaged.1" present, the loop tries both and stops at "a.damaged.2".
    for (int n = 1; ::fstatat(dirFd, candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && n < 1000; ++n)
        candidate = base + "." + std::to_string(n);
    return candidate;
}

// Opens `name` in the folder for writing as a file of our own making. Whatever sits under the
// name (a stale copy left by a crash, or a link planted to redirect the write) goes first:
// unlinking removes a link itself, never its target. The new file is then created exclusively and
// without following links, so nothing outside the folder is ever opened. -1 when it cannot be.
int CreateFresh(int dirFd, const std::string& name, std::string* error) {
    int err = 0;
    // Twice: something planted between the removal and the creation is removed once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // ENOENT is the ordinary case: nothing was there to remove.
        if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT) {
            // A folder (or anything else that will not go) under that name is moved out of the way.
            err = errno;
            const std::string aside = FreeAsideName(dirFd, name);
            if (::renameat(dirFd, name.c_str(), dirFd, aside.c_str()) != 0) {
                *error = "cannot remove the old " + name + " (" + ErrnoText(err) + ")";
                return -1;
            }
        }
        const int fd =
            ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        err = errno;
        // Only a name that has been taken again is worth a second round; other errors would just
        // repeat.
        if (err != EEXIST) break;
    }
    *error = "cannot create " + name + " (" + ErrnoText(err) + ")";
    return -1;
}

}  // namespace

std::string TempName(std::string_view name) {
    return std::string(name) + ".tmp";
}

// The zero byte matters because names reach the system through c_str(), which would cut "a\0b"
// down to "a" and touch a different file.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// "a/b/c" gives "a/b" and "c", and "/x" gives "/" and "x". A trailing slash, as in "a/", gives an
// empty name, which IsPlainName refuses.
std::pair<std::string, std::string> SplitPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {".", std::string(path)};
    if (slash == 0) return {"/", std::string(path.substr(1))};
    return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

ReadResult Read(const std::string& folder, std::string_view name, size_t cap) {
    // Starts with status Error, so the failure branches below that set only a text report Error.
    ReadResult r;
    if (!IsPlainName(name)) {
        r.error = *BadName(name);
        return r;
    }
    const Folder dir(folder);
    if (dir.fd() < 0) {
        r.status = dir.error() == ENOENT ? ReadStatus::Missing : ReadStatus::Error;
        r.error = "cannot open the folder " + folder + " (" + ErrnoText(dir.error()) + ")";
        return r;
    }
    const std::string n(name);
    // Non-blocking so that a FIFO put in the file's place cannot hold the game at open.
    Fd fd(::openat(dir.fd(), n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int err = errno;
        if (err == ENOENT) {
            r.status = ReadStatus::Missing;
            r.error = "it does not exist";
        } else if (err == ELOOP) {
            r.status = ReadStatus::NotRegular;
            r.error = "it is a link, which is never followed";
        } else {
            r.error = "cannot open it (" + ErrnoText(err) + ")";
        }
        return r;
    }
    struct stat st;
    // Inspects the open descriptor, not the name, so the checks apply to the very file that is
    // read even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        r.error = "cannot inspect it (" + ErrnoText(errno) + ")";
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotRegular;
        r.error = "it is not a regular file";
        return r;
    }
    if (static_cast<unsigned long long>(st.st_size) > cap) {
        r.status = ReadStatus::TooLarge;
        r.error = "it holds " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(cap) +
                  " its format can hold";
        return r;
    }
    // Read one byte past the cap: a file that grows while we read is still refused.
    std::string content(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    while (got < content.size()) {
        const ssize_t n2 = ::read(fd.get(), content.data() + got, content.size() - got);
        if (n2 < 0) {
            if (errno == EINTR) continue;
            r.error = "cannot read it (" + ErrnoText(errno) + ")";
            return r;
        }
        // End of file. A file that shrank since fstat ends here early, and the content is cut to
        // what was really read.
        if (n2 == 0) break;
        got += static_cast<size_t>(n2);
        if (got > cap) {
            r.status = ReadStatus::TooLarge;
            r.error = "it grew past the " + std::to_string(cap) + " bytes its format can hold";
            return r;
        }
        // Full buffer, still within the cap: the file has grown. With a size of 10 and a cap of
        // 100 the buffer goes from 11 to 23 bytes, and it never exceeds 101, the one extra byte
        // that reveals an oversized file.
        if (got == content.size()) content.resize(std::min(cap + 1, content.size() * 2 + 1));
    }
    content.resize(got);
    r.status = ReadStatus::Ok;
    r.content = std::move(content);
    return r;
}

std::optional<std::string> Stage(const std::string& folder, std::string_view name, std::string_view content,
                                 const FaultHook& fault) {
    if (!IsPlainName(name)) return BadName(name);
    const Folder dir(folder);
    if (dir.fd() < 0) return "cannot open the folder " + folder + " (" + ErrnoText(dir.error()) + ")";
    const std::string temp = TempName(name);
    std::string error;
    Fd fd(CreateFresh(dir.fd(), temp, &error));
    if (fd.get() < 0) return error;
    auto abandon = [&](const std::string& what) -> std::optional<std::string> {
        // The text is built before the unlink, which could overwrite errno.
        const std::string why = what + " (" + ErrnoText(errno) + ")";
        ::unlinkat(dir.fd(), temp.c_str(), 0);
        return why;
    };
    if (!Allowed(fault, Step::Write, name) || !WriteAll(fd.get(), content)) return abandon("cannot write " + temp);
    // The content must reach the disk before Publish renames it; otherwise a crash could leave the
    // real name pointing at incomplete data.
    if (!Allowed(fault, Step::Sync, name) || ::fsync(fd.get()) != 0) return abandon("cannot sync " + temp);
    // Closed explicitly because the destructor would ignore the result.
    if (!fd.Close()) return abandon("cannot close " + temp);
    return std::nullopt;
}

bool Unstage(const std::string& folder, std::string_view name) {
    // Also true when there was no staged copy, since Remove accepts a missing file.
    return Remove(folder, TempName(name));
}

std::optional<std::string> ProbeWritable(const std::string& folder, std::string_view name) {
    if (!IsPlainName(name)) return BadName(name);
    const Folder dir(folder);
    if (dir.fd() < 0) return ErrnoText(dir.error());
    const std::string n(name);
    std::string error;
    Fd fd(CreateFresh(dir.fd(), n, &error));
    if (fd.get() < 0) return error;
    const bool wrote = WriteAll(fd.get(), "ok") && fd.Close();
    // Saved before the unlink changes errno; it is used only when the write or the close failed.
    const int err = errno;
    ::unlinkat(dir.fd(), n.c_str(), 0);
    if (!wrote) return "cannot write " + n + " (" + ErrnoText(err) + ")";
    return std::nullopt;
}

std::optional<std::string> Publish(const std::string& folder, std::string_view name, const FaultHook& fault) {
    if (!IsPlainName(name)) return BadName(name);
    const Folder dir(folder);
    if (dir.fd() < 0) return "cannot open the folder " + folder + " (" + ErrnoText(dir.error()) + ")";
    const std::string temp = TempName(name);
    const std::string n(name);
    // Both names lie in the same folder, so the rename replaces the old file in one step and a
    // reader sees either the old or the new content.
    if (!Allowed(fault, Step::Rename, name) || ::renameat(dir.fd(), temp.c_str(), dir.fd(), n.c_str()) != 0)
        return "cannot replace " + n + " (" + ErrnoText(errno) + ")";
    return std::nullopt;
}

std::optional<std::string> SyncFolder(const std::string& folder) {
    const Folder dir(folder);
    if (dir.fd() < 0) return "cannot open the folder " + folder + " (" + ErrnoText(dir.error()) + ")";
    // Some file systems do not support syncing a folder and answer EINVAL; that is not counted as
    // a failure.
    if (::fsync(dir.fd()) != 0 && errno != EINVAL) return "cannot sync the folder " + folder;
    return std::nullopt;
}

std::optional<std::string> Replace(const std::string& folder, std::string_view name, std::string_view content,
                                   const FaultHook& fault) {
    // Stage removes its own temporary file when it fails, so nothing needs undoing here.
    if (auto e = Stage(folder, name, content, fault)) return e;
    if (auto e = Publish(folder, name, fault)) {
        Unstage(folder, name);  // a copy that will never be published only holds disk space
        return e;
    }
    // An error from here does not mean the old file is still in place: the rename has already
    // happened and only its durability is uncertain.
    return SyncFolder(folder);
}

std::optional<std::string> MoveAside(const std::string& folder, std::string_view name, std::string* error) {
    if (!IsPlainName(name)) {
        if (error) *error = *BadName(name);
        return std::nullopt;
    }
    const Folder dir(folder);
    if (dir.fd() < 0) {
        if (error) *error = ErrnoText(dir.error());
        return std::nullopt;
    }
    const std::string aside = FreeAsideName(dir.fd(), name);
    const std::string n(name);
    if (::renameat(dir.fd(), n.c_str(), dir.fd(), aside.c_str()) != 0) {
        if (error) *error = ErrnoText(errno);
        return std::nullopt;
    }
    ::fsync(dir.fd());
    // The folder sync above is best effort: the move has been done, so its new name is returned
    // either way.
    return aside;
}

std::optional<std::string> CopyAside(const std::string& folder, std::string_view name, std::string_view content,
                                     std::string* error) {
    auto failed = [&](int err) -> std::optional<std::string> {
        if (error) *error = ErrnoText(err);
        return std::nullopt;
    };
    if (!IsPlainName(name)) return failed(EINVAL);
    const Folder dir(folder);
    if (dir.fd() < 0) return failed(dir.error());
    const std::string aside = FreeAsideName(dir.fd(), name);
    Fd fd(::openat(dir.fd(), aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) return failed(errno);
    // Close is reached only after a successful write and sync; otherwise the destructor closes the
    // descriptor.
    if (!WriteAll(fd.get(), content) || ::fsync(fd.get()) != 0 || !fd.Close()) {
        // Taken before the unlink of the partial copy can replace it.
        const int err = errno;
        ::unlinkat(dir.fd(), aside.c_str(), 0);
        return failed(err);
    }
    return aside;
}

bool Remove(const std::string& folder, std::string_view name) {
    if (!IsPlainName(name)) return false;
    const Folder dir(folder);
    if (dir.fd() < 0) return false;
    const std::string n(name);
    // A file that is already gone counts as removed. A folder under that name is not, because
    // unlinkat without AT_REMOVEDIR refuses it.
    return ::unlinkat(dir.fd(), n.c_str(), 0) == 0 || errno == ENOENT;
}

// False also covers a name that is not plain and a folder that cannot be opened, so it does not
// prove absence. A dangling link counts as existing.
bool Exists(const std::string& folder, std::string_view name) {
    if (!IsPlainName(name)) return false;
    const Folder dir(folder);
    if (dir.fd() < 0) return false;
    struct stat st;
    const std::string n(name);
    return ::fstatat(dir.fd(), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace Qent::SafeFile
