#include "files/safe_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <vector>

#include "texts/files.h"

namespace files {

namespace {

// Large enough that a table of millions of cells costs few system calls.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;
// As many links in a row as the system itself follows before ELOOP.
constexpr int kMaxLinks = 40;
// Names tried for a temporary file before giving up: another writer would
// have to take each of them first.
constexpr int kNameAttempts = 100;

std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a chain of symbolic links ends, so that the file there is replaced
// and not the link, and a link to nothing yet creates the file it names.
// Links in the folders on the way are left to the system.
bool FollowLinks(std::string& path, int& error) {
    for (int links = 0;; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        if (links == kMaxLinks) {
            error = ELOOP;
            return false;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            error = errno;
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : Parent(path) + "/" + target;
    }
}

// A name beside the target that no file has yet, as far as can be told:
// "решение.csv.1a2b3c4d".
std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const auto now = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned mix = (static_cast<unsigned>(getpid()) * 2654435761u) ^ now ^ (counter++ * 40503u);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", mix);
    return target + suffix;
}

// A file system or kernel without unnamed temporary files says so in one of
// these ways; a named temporary file does instead.
bool UnnamedFilesUnsupported(int code) { return code == EOPNOTSUPP || code == EISDIR || code == EINVAL; }

// The disk's copy of the folder learns the new name too, so that a crash
// right after the save finds the new file under it rather than the old one.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // a folder that cannot be synced still holds the name
    close(fd);
}

// A FIFO whose reader has gone away raises SIGPIPE, which would end the
// program; while this lives the signal waits blocked in this thread and is
// taken back, so that the write fails with EPIPE and the reason is told.
class PipeSignalHeld {
public:
    explicit PipeSignalHeld(bool needed) : needed_(needed) {
        if (!needed_) return;
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        if (!needed_) return;
        sigset_t pending;
        sigpending(&pending);
        if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    bool needed_;
    bool pendingBefore_ = false;
    sigset_t pipe_{};
    sigset_t previous_{};
};

}  // namespace

WriteStatus WriteStatus::SystemFailure(int code) { return Failed(SystemErrorText(code)); }

std::string SystemErrorText(int code) {
    switch (code) {
        case ENOENT: return texts::kNoSuchFile;
        case EACCES:
        case EPERM: return texts::kAccessDenied;
        case ENOSPC: return texts::kDiskFull;
        case EDQUOT: return texts::kQuotaExceeded;
        case EROFS: return texts::kReadOnlyFileSystem;
        case EISDIR: return texts::kIsADirectory;
        case ENOTDIR: return texts::kNotADirectory;
        case EBADF: return texts::kStreamClosed;
        case EIO: return texts::kInputOutputError;
        case EPIPE: return texts::kPipeClosed;
        case ENAMETOOLONG: return texts::kNameTooLong;
        case EFBIG: return texts::kFileTooLarge;
        case ELOOP: return texts::kTooManyLinks;
        case ENXIO:
        case ENODEV: return texts::kNoDevice;
        case ETXTBSY:
        case EBUSY: return texts::kFileBusy;
        case ENOMEM: return texts::kOutOfMemoryReason;
        case EINTR: return texts::kInterrupted;
        default: return texts::kSystemError + std::to_string(code);
    }
}

// Gathers small writes into large ones.
class SafeWriter::Buffer : public std::streambuf {
public:
    explicit Buffer(SafeWriter& writer) : writer_(writer), space_(kBufferSize) { Reset(); }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override {
        if (count < static_cast<std::streamsize>(space_.size())) return std::streambuf::xsputn(data, count);
        // A piece as large as the buffer goes straight to the file.
        if (!Drain() || !writer_.Write(data, static_cast<std::size_t>(count))) return 0;
        return count;
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    void Reset() { setp(space_.data(), space_.data() + space_.size()); }

    bool Drain() {
        const auto count = static_cast<std::size_t>(pptr() - pbase());
        Reset();
        return count == 0 || writer_.Write(space_.data(), count);
    }

    SafeWriter& writer_;
    std::vector<char> space_;
};

SafeWriter::SafeWriter(const std::string& path) {
    if (!Open(path)) Discard();
}

SafeWriter::~SafeWriter() { Discard(); }

bool SafeWriter::Open(const std::string& path) {
    if (path.empty()) return Fail(std::string(texts::kNoFileName));
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) return Fail(errno);
        target_ = path;
        int error = 0;
        return FollowLinks(target_, error) ? OpenTemporary() : Fail(error);
    }
    if (S_ISDIR(status.st_mode)) return Fail(EISDIR);
    if (S_ISBLK(status.st_mode)) return Fail(std::string(texts::kIsADisk));
    if (!S_ISREG(status.st_mode)) return OpenInPlace(path, S_ISFIFO(status.st_mode));
    target_ = path;
    int error = 0;
    if (!FollowLinks(target_, error)) return Fail(error);
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
    keptMode_ = status.st_mode & 07777;
    keepsOwner_ = status.st_uid != geteuid() || status.st_gid != getegid();
    keptUser_ = status.st_uid;
    keptGroup_ = status.st_gid;
    if (!OpenTemporary()) return false;
    // The temporary file was made with the umask's permissions; the file it
    // replaces keeps its own, and its owner where the system allows.
    if (fchmod(fd_, static_cast<mode_t>(keptMode_)) != 0) return Fail(errno);
    // Only root may give a file away: anyone else's copy becomes their own,
    // as it does with any editor.
    if (keepsOwner_ && fchown(fd_, keptUser_, keptGroup_) != 0 && errno != EPERM) return Fail(errno);
    return true;
}

bool SafeWriter::OpenInPlace(const std::string& path, bool fifo) {
    // Without O_NONBLOCK a FIFO nobody reads would keep the open waiting for ever.
    fd_ = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return fifo && errno == ENXIO ? Fail(std::string(texts::kNoReader)) : Fail(errno);
    inPlace_ = true;
    // From here a reader slower than the program is waited for.
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) return Fail(errno);
    return true;
}

// An unnamed file in the target's folder, where the system has them: a
// program killed while writing leaves nothing behind. Elsewhere a named one.
bool SafeWriter::OpenTemporary() {
    const std::string folder = Parent(target_);
    fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    anonymous_ = fd_ >= 0;
    for (int attempt = 0; fd_ < 0 && attempt < kNameAttempts; ++attempt) {
        if (attempt == 0 && !UnnamedFilesUnsupported(errno)) break;
        temporary_ = TemporaryName(target_);
        fd_ = open(temporary_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ < 0) temporary_.clear();
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ >= 0) return true;
    if (errno == EACCES || errno == EPERM) return Fail(std::string(texts::kFolderNotWritable));
    return Fail(errno);
}

bool SafeWriter::Fail(int code) { return Fail(SystemErrorText(code)); }

bool SafeWriter::Fail(std::string reason) {
    if (status_.ok()) status_ = WriteStatus::Failed(std::move(reason));
    return false;
}

bool SafeWriter::Write(const char* data, std::size_t size) {
    if (!status_.ok()) return false;
    const PipeSignalHeld held(inPlace_);
    while (size > 0) {
        const ssize_t count = ::write(fd_, data, size);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Fail(errno);
        if (count == 0) return Fail(EIO);  // a device that takes nothing would be asked for ever
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

std::ostream& SafeWriter::Stream() {
    if (!stream_) {
        buffer_ = std::make_unique<Buffer>(*this);
        stream_ = std::make_unique<std::ostream>(buffer_.get());
        if (!status_.ok()) stream_->setstate(std::ios::badbit);
    }
    return *stream_;
}

// The unnamed temporary file gets a name beside the target, to be renamed
// over it: a file cannot be renamed straight from having no name.
bool SafeWriter::NameTemporary() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = TemporaryName(target_);
        int linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, only a privileged process may name the file by its descriptor.
        if (linked != 0 && errno == ENOENT) linked = linkat(fd_, "", AT_FDCWD, temporary_.c_str(), AT_EMPTY_PATH);
        if (linked == 0) return true;
        const int code = errno;
        temporary_.clear();
        if (code != EEXIST) return Fail(code);
    }
    return Fail(EEXIST);
}

WriteStatus SafeWriter::Commit() {
    if (stream_) stream_->flush();
    if (fd_ < 0) return status_;  // never opened, or committed before
    if (status_.ok() && inPlace_) {
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0) Fail(errno);
    } else if (status_.ok()) {
        if (fsync(fd_) != 0) {
            Fail(errno);
        } else if (!anonymous_ || NameTemporary()) {
            const int closed = close(fd_);
            fd_ = -1;
            if (closed != 0)
                Fail(errno);
            else if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
                Fail(errno);
            else
                temporary_.clear();  // it is the file now
            if (status_.ok()) SyncFolder(Parent(target_));
        }
    }
    Discard();
    return status_;
}

void SafeWriter::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

WriteStatus WriteFile(const std::string& path, const std::function<void(std::ostream&)>& write) {
    SafeWriter writer(path);
    if (!writer.Status().ok()) return writer.Status();
    write(writer.Stream());
    return writer.Commit();
}

}  // namespace files
