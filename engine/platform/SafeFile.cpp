/*
 * Reads whole files under a size limit and replaces files in one step. Reading opens first and
 * then judges the open descriptor, so the type and size checks concern the very file whose bytes
 * are read. The two replacing writers share one path: make a fresh temporary file beside the
 * target, let the caller's fill write it, then rename it over the target, or unlink it on failure.
 * Problems come back as text in error, except in openForAppend, which leaves errno to its caller.
 */
#include "engine/platform/SafeFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Called once S_ISREG has failed. Links need no case here, since open() has already followed them.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// Closes its descriptor at the end of the scope, which covers the early returns; -1 means there is
// nothing to close. Do not copy one, as both copies would close the same number.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

std::optional<std::string> SafeFile::read(const std::string& path, std::size_t maxBytes,
                                          std::string& error, bool* missing) {
    if (missing) *missing = false;
    // Non-blocking, so that opening a pipe with no writer cannot hang; the
    // type is checked on the open descriptor, so it cannot change under us.
    Fd file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        if (errno == ENOENT && missing) *missing = true;
        error = errno == ENOENT ? "does not exist"
                                : std::string("cannot be opened (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(file.fd, &info) != 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = kindOf(info.st_mode);
        return std::nullopt;
    }
    // The limit itself is allowed: with maxBytes 10, a file of 10 bytes passes and one of 11 is
    // refused. Checking st_size first avoids reading a file that is already known to be too big.
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        // The :: is needed, because plain read would find SafeFile::read here.
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        // A signal arrived before any byte was read, so the call is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = tooLarge;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// The caller owns the descriptor and must close it. O_APPEND puts each write at the current end of
// the file, and the mode matters only when the file is created.
int SafeFile::openForAppend(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                0644);
}

bool SafeFile::writeReplacing(const std::string& path,
                              const std::function<bool(const std::string& tempPath)>& fill,
                              std::string& error) {
    // mkstemp creates the file itself (O_EXCL), so no link can be waiting there.
    std::string temp = path + ".tmp-XXXXXX";
    // mkstemp overwrites the six X's in place, so temp holds the real name from here on.
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = std::string("cannot create a file next to it: ") + std::strerror(errno);
        return false;
    }
    // mkstemp creates the file readable by its owner only; the mode set here stays with the file
    // through the rename.
    fchmod(fd, 0644);
    // fill gets a path, not this descriptor, and opens the file itself.
    close(fd);
    if (!fill(temp)) {
        unlink(temp.c_str());
        error = "could not write it";
        return false;
    }
    // Both names are in one folder, so the rename replaces the target in a single step.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        error = std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

bool SafeFile::writeIntoFolder(const std::string& folder, const std::string& name,
                               const std::function<bool(std::FILE* file)>& fill,
                               std::string& error) {
    // A '/' would let the name lead out of the folder, and a '\0' would cut it short when it is
    // passed on as a C string.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        error = "\"" + name + "\" is not a plain file name";
        return false;
    }
    // The later steps work relative to this descriptor, so they stay in the same folder even if
    // its path is renamed meanwhile.
    Fd dir{open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (dir.fd < 0) {
        error = folder + ": " + std::strerror(errno);
        return false;
    }
    // A fresh name beside the final one, made by us (O_EXCL): a link planted
    // under it makes the open fail instead of being followed.
    std::string temp;
    int fd = -1;
    // For "shot.png" in process 412 the first try is ".shot.png.tmp-412-0", the next
    // ".shot.png.tmp-412-1". Only a name already in use leads to another try; other errors end the
    // loop.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = "." + name + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        fd = openat(dir.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = std::string("cannot create a file in ") + folder + ": " + std::strerror(errno);
        return false;
    }
    // On success the stream takes over fd and fclose closes it; on failure fd is still ours to
    // close.
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        error = std::strerror(errno);
        close(fd);
        unlinkat(dir.fd, temp.c_str(), 0);
        return false;
    }
    bool ok = fill(file);
    // A full disk often shows only when the buffered bytes go out.
    if (std::fflush(file) != 0) ok = false;
    const int flushErrno = errno;
    // Runs even after a failure, since it also releases the stream and its descriptor. It must
    // come before the rename, so that only a completely written file gets the final name.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) {
        error = std::string("could not write it: ") + std::strerror(flushErrno);
        unlinkat(dir.fd, temp.c_str(), 0);
        return false;
    }
    if (renameat(dir.fd, temp.c_str(), dir.fd, name.c_str()) != 0) {
        error = std::strerror(errno);
        unlinkat(dir.fd, temp.c_str(), 0);
        return false;
    }
    return true;
}

}  // namespace engine
