#include "engine/platform/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return {};
}

// Writes straight into an existing non-regular file (a device or pipe such as /dev/stdout): renaming
// a temporary file over it would replace the device itself.
std::string WriteInPlace(const std::string& path, const void* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
    std::string why = WriteFully(fd, data, size);
    ::close(fd);
    return why.empty() ? why : "cannot write " + path + ": " + why;
}
}  // namespace

std::string FileUtil::WriteAtomic(const std::string& path, const void* data, size_t size) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return path + " is a folder";
        return WriteInPlace(path, data, size);
    }
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + tmp + ": " + std::strerror(errno);
    if (std::string why = WriteFully(fd, data, size); !why.empty()) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return "cannot write " + tmp + ": " + why;
    }
    if (::fsync(fd) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return "cannot flush " + tmp + ": " + why;
    }
    if (::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return "cannot close " + tmp + ": " + why;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return "cannot replace " + path + ": " + why;
    }
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    BrowserPage::PersistDataFolder();
    return {};
}

std::string FileUtil::Append(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string why = WriteFully(fd, text.data(), text.size());
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty()) BrowserPage::PersistDataFolder();
    return why;
}

std::optional<std::vector<uint8_t>> FileUtil::ReadAll(const std::string& path, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        if (error) *error = "read error";
        return std::nullopt;
    }
    return out;
}

bool FileUtil::Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool FileUtil::MakeDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

std::string FileUtil::Join(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string out(dir);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string FileUtil::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
    BrowserPage::PersistDataFolder();
    return {};
}

std::string FileUtil::UtcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace engine
