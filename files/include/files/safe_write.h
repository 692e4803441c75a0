// The one way the program writes a file: every save of the windows, of the
// command-line solver and of the reports goes through it.
//
// A regular file, or a name where nothing stands yet, is written whole or not
// at all: the text goes to a temporary file beside it, is flushed to the disk
// and only then renamed over it, with the old file's permissions. Until then,
// and on any failure or cancellation, the old file stays as it was and no
// temporary file is left. A symbolic link is followed and the same rule
// applies where it leads; the link stays a link.
//
// Anything else that can be written (a device such as /dev/null, a FIFO, a
// terminal) is written in place: renaming over it would replace it. A FIFO
// that nobody reads is refused at once instead of waiting for a reader. A
// disk (a block device) and a folder are refused.
//
// A target the user may not write is refused with the reason: what counts is
// what the system lets the effective user write (access(2) with the effective
// ids), so root may replace a file without write permission, as the shell's
// redirection would let it, and anyone else may not.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace files {

// How a write ended: written, cancelled, or failed with the reason in Russian
// ("на диске нет места").
class WriteStatus {
public:
    static WriteStatus Written() { return WriteStatus(State::Written, {}); }
    static WriteStatus Cancelled() { return WriteStatus(State::Cancelled, {}); }
    static WriteStatus Failed(std::string reason) { return WriteStatus(State::Failed, std::move(reason)); }
    // The failure of a system call, its errno told in Russian.
    static WriteStatus SystemFailure(int code);

    bool ok() const { return state_ == State::Written; }
    bool cancelled() const { return state_ == State::Cancelled; }
    bool failed() const { return state_ == State::Failed; }
    // Why it failed; empty unless it did.
    const std::string& reason() const { return reason_; }

private:
    enum class State { Written, Cancelled, Failed };
    WriteStatus(State state, std::string reason) : state_(state), reason_(std::move(reason)) {}

    State state_;
    std::string reason_;
};

// The reason of a failed system call, in Russian: one wording for the whole
// program, reading and writing alike.
std::string SystemErrorText(int code);

// A file being written. The constructor opens it (a temporary file, or the
// device itself); the text goes in through Stream() or Write(); Commit makes
// it the file. Destroyed without a commit, it leaves the old file as it was
// and removes the temporary file: that is how a write is cancelled, and what
// happens when the code that writes throws.
class SafeWriter {
public:
    explicit SafeWriter(const std::string& path);
    ~SafeWriter();
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    // Failed once opening or any write failed; later writes are ignored.
    const WriteStatus& Status() const { return status_; }
    // Appends bytes; false once the write has failed.
    bool Write(const char* data, std::size_t size);
    // A buffered stream over Write: a failed write sets its badbit.
    std::ostream& Stream();
    // Flushes, syncs and renames over the target (or closes the device).
    WriteStatus Commit();
    // True when the target is written in place: a device, a FIFO.
    bool InPlace() const { return inPlace_; }

private:
    class Buffer;

    bool Open(const std::string& path);
    bool OpenInPlace(const std::string& path, bool fifo);
    bool OpenTemporary();
    bool Fail(int code);
    bool Fail(std::string reason);
    bool NameTemporary();
    void Discard();

    WriteStatus status_ = WriteStatus::Written();
    int fd_ = -1;
    bool inPlace_ = false;
    bool anonymous_ = false;  // an unnamed temporary file (O_TMPFILE) until the commit names it
    std::string target_;      // the regular file to replace, links resolved
    std::string temporary_;   // the temporary file's name, once it has one
    unsigned keptMode_ = 0;
    bool keepsOwner_ = false;
    unsigned keptUser_ = 0;
    unsigned keptGroup_ = 0;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

// Writes the file with what write puts into the stream; whole or not at all,
// as above. An exception from write leaves the old file and goes on.
WriteStatus WriteFile(const std::string& path, const std::function<void(std::ostream&)>& write);

}  // namespace files
