/*
 * Moves whole buffers between memory and POSIX files, and turns system errors into short reason
 * texts for the caller. The writers that replace a file look at what is already at the path, then
 * pass the bytes to ReplaceViaTemp or, for a device or pipe given to WriteAtomic, to WriteInPlace.
 * Reading goes through ReadRegular, which ReadAll wraps with a fixed cap. No state is kept between
 * calls. Durable replacements, appends and renames finish with BrowserPage::PersistDataFolder once
 * they have succeeded.
 */
#include "engine/platform/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/platform/BrowserPage.h"

namespace engine {

namespace {
// Writes the whole buffer, retrying short writes; empty string or the reason.
std::string WriteFully(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        // write may take fewer bytes than asked: if 4 of 10 are taken, p moves on by 4 and the
        // next round offers the remaining 6.
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return {};
}

// Writes straight into an existing non-regular file (a device or pipe such as /dev/stdout): renaming
// a temporary file over it would replace the device itself. Opened without blocking, so a FIFO
// nobody reads is refused instead of hanging the game.
std::string WriteInPlace(const std::string& path, const void* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
    // Only the open must not wait. Left non-blocking, a full pipe would fail with EAGAIN, which
    // WriteFully reports as an error instead of waiting for the reader.
    if (int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::string why = WriteFully(fd, data, size);
    ::close(fd);
    return why.empty() ? why : "cannot write " + path + ": " + why;
}

// The article is part of the text because callers place it directly after "it is" or "is".
const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The temporary file is made anew (a leftover from a killed write, or a link planted there, is
// removed first and never written through), written, flushed (unless `durable` is off) and renamed
// over `path`.
std::string ReplaceViaTemp(const std::string& path, const void* data, size_t size, bool durable = true) {
    // Staying in the target's folder keeps both names on one file system, which rename requires.
    std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL makes the open fail if something takes the name again after the unlink. The new file
    // gets mode 0644 less the umask, not the mode of the file it replaces.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + tmp + ": " + std::strerror(errno);
    if (std::string why = WriteFully(fd, data, size); !why.empty()) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return "cannot write " + tmp + ": " + why;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file whose contents were never stored.
    if (durable && ::fsync(fd) != 0) {
        // The reason is copied first, since close and unlink may overwrite errno.
        std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return "cannot flush " + tmp + ": " + why;
    }
    // Some file systems report a failed write only at close, so the result is checked while the
    // old target is still in place.
    if (::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return "cannot close " + tmp + ": " + why;
    }
    // Anyone opening the path gets either the old file or the complete new one. If the path is a
    // symbolic link, the link itself is replaced, not the file it points to.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return "cannot replace " + path + ": " + why;
    }
    if (!durable) return {};
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, hence ".". Failing to open or flush the folder is not
    // reported, because the new file is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    BrowserPage::PersistDataFolder();
    return {};
}

// Whether a file of this kind and size may be read; the status and reason when not.
bool Readable(const struct stat& st, size_t maxBytes, FileUtil::ReadStatus& status, std::string& why) {
    if (!S_ISREG(st.st_mode)) {
        status = FileUtil::ReadStatus::NotRegular;
        why = std::string("it is ") + KindName(st.st_mode) + ", not a regular file";
        return false;
    }
    // A file of exactly maxBytes passes. The sign is tested before the cast, which would turn a
    // negative size into a huge one.
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
        status = FileUtil::ReadStatus::TooLarge;
        why = "it is " + std::to_string(st.st_size) + " bytes, over the limit of " + std::to_string(maxBytes);
        return false;
    }
    return true;
}
}  // namespace

std::string FileUtil::WriteAtomic(const std::string& path, const void* data, size_t size) {
    struct stat st;
    // stat follows links, so a link to a device counts as the device. When stat fails, for
    // instance because nothing is there yet, ReplaceViaTemp goes ahead and reports any real
    // obstacle itself.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return path + " is a folder";
        return WriteInPlace(path, data, size);
    }
    return ReplaceViaTemp(path, data, size);
}

std::string FileUtil::WriteCache(const std::string& path, const void* data, size_t size) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return path + " is " + KindName(st.st_mode) + ", not a regular file; it is left as it is";
    return ReplaceViaTemp(path, data, size, false);
}

std::string FileUtil::ReplaceRegular(const std::string& path, const void* data, size_t size) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return path + " is " + KindName(st.st_mode) + ", not a regular file; it is left as it is";
    return ReplaceViaTemp(path, data, size);
}

std::string FileUtil::Replace(const std::string& path, std::string_view text) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return path + " is a folder";
    return ReplaceViaTemp(path, text.data(), text.size());
}

FileUtil::ReadStatus FileUtil::ReadRegular(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                                           std::string* error) {
    out.clear();
    // Every failure leaves `out` empty, so a caller cannot mistake a partial read for data.
    auto fail = [&](ReadStatus status, const std::string& why) {
        if (error) *error = why;
        out.clear();
        return status;
    };
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        // A link whose target is gone and a path through a nonexistent folder also count as
        // Missing.
        if (errno == ENOENT) return fail(ReadStatus::Missing, "no such file");
        return fail(ReadStatus::Unreadable, std::strerror(errno));
    }
    ReadStatus status = ReadStatus::Ok;
    std::string why;
    if (!Readable(st, maxBytes, status, why)) return fail(status, why);
    // O_NONBLOCK: should a FIFO have been put there since the check, opening it does not wait.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return fail(ReadStatus::Missing, "no such file");
        return fail(ReadStatus::Unreadable, std::strerror(errno));
    }
    // Asks about the file actually opened, which may differ from the one checked by name. The
    // buffer size below comes from this second answer.
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return fail(ReadStatus::Unreadable, why);
    }
    if (!Readable(st, maxBytes, status, why)) {
        ::close(fd);
        return fail(status, why);
    }
    // The file may grow while it is read: never take more than the cap (one byte over tells).
    out.resize(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1);
    // With a cap of 1000 and a 100-byte file the buffer starts at 101 bytes: one read fills 100,
    // the next finds the end. If the file keeps growing, the buffer goes 202, 404, 808, 1001, and
    // a full 1001 proves the cap was passed.
    size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (got > maxBytes) break;
            out.resize(std::min(maxBytes + 1, out.size() * 2));
        }
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            return fail(ReadStatus::Unreadable, why);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return fail(ReadStatus::TooLarge, "it grew past the limit of " + std::to_string(maxBytes) + " bytes");
    // Drops the spare byte, and more if the file shrank after its size was taken.
    out.resize(got);
    if (error) error->clear();
    return ReadStatus::Ok;
}

std::string FileUtil::NonRegularKind(const std::string& path) {
    struct stat st;
    // A path that cannot be examined also gives the empty string, so empty does not prove that a
    // regular file is there.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return KindName(st.st_mode);
}

std::string FileUtil::Append(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string why = WriteFully(fd, text.data(), text.size());
    // The first failure is the one reported; a close error counts only if the writing went well.
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty()) BrowserPage::PersistDataFolder();
    return why;
}

std::optional<std::vector<uint8_t>> FileUtil::ReadAll(const std::string& path, std::string* error) {
    // Through the same checks as ReadRegular: a FIFO given as a file never blocks, a device is never read.
    std::vector<uint8_t> out;
    if (ReadRegular(path, kReadAllMaxBytes, out, error) != ReadStatus::Ok) return std::nullopt;
    return out;
}

// True for a folder or device as well; false also when the path cannot be examined, for example
// for lack of permission.
bool FileUtil::Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool FileUtil::MakeDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Judged by the outcome, because create_directories returns false when the folder already
    // existed.
    return std::filesystem::is_directory(path, ec);
}

// "saves" and "saves/" both give "saves/a" for the name "a"; an empty folder gives the bare name.
std::string FileUtil::Join(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string out(dir);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string FileUtil::Rename(const std::string& from, const std::string& to) {
    // An existing file at `to` is replaced. A move to another file system fails, as nothing is
    // copied.
    if (::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
    BrowserPage::PersistDataFolder();
    return {};
}

std::string FileUtil::UtcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // gmtime_r fills the local struct, not the static buffer that gmtime shares between callers.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace engine
