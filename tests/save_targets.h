// What a save may find at its path, made in a folder of the test's own, and
// what the save must leave there: the targets of the save tests of the
// writer, the command line and the windows. Device nodes, FIFOs and the small
// full disk are the test's own; no device of the machine is ever written.
#pragma once

#include <sys/types.h>

#include <functional>
#include <iosfwd>
#include <string>
#include <thread>
#include <vector>

#include "worksheet/problem.h"

namespace save_targets {

enum class Kind {
    NewFile,            // nothing at the path yet
    OldFile,            // a file of mode 0640 with an old text
    ReadOnlyFile,       // 0444, in a folder anyone may write
    ReadOnlyFolder,     // a file anyone may write, in a folder of 0555
    Folder,             // a folder of the file's name
    MissingFolder,      // in a folder that does not exist
    SymlinkToFile,      // a link to an old file
    SymlinkToNothing,   // a link to a name where nothing is yet
    Fifo,               // a FIFO that the test reads
    FifoWithoutReader,  // a FIFO that nobody reads
    NullDevice,         // a node of its own: c 1 3
    FullDevice,         // c 1 7: every write fails with ENOSPC
    SymlinkToDevice,    // a link to a null device node
    BlockDevice,        // a disk's node (b 0 0: no such disk, never opened)
    FullDisk,           // an old file on a tmpfs of 64 KiB, filled up
    FileSizeLimit,      // an old file, the writer under RLIMIT_FSIZE, SIGXFSZ ignored
    KilledPartWay,      // an old file, the writer killed at a chosen byte (RLIMIT_FSIZE, SIGXFSZ)
};

// Who saves: the test's own process, or a child under a condition.
enum class Writer {
    Self,
    Root,          // the test's process, which must be root (else the case is skipped)
    Unprivileged,  // a child as nobody when the test runs as root, else the test's own user
    SizeLimited,   // a child whose files may not grow past kSizeLimit; SIGXFSZ ignored
    KilledAtByte,  // a child killed by SIGXFSZ when its file reaches kKilledAt bytes
};

enum class Result { Written, Refused, Killed };

struct Case {
    const char* name;
    Kind kind;
    Writer writer;
    Result result;
    const char* reason;  // what the save says when it refuses
};

// Test names show the case's name.
void PrintTo(const Case& c, std::ostream* out);

// Every target with what any save must do there.
const std::vector<Case>& Cases();
// Those a save in the test's own process can meet: the windows'.
std::vector<Case> CasesInProcess();

// The problem every save test saves, solves or reports: each file made of it
// is larger than kSizeLimit, and the window takes it.
worksheet::Problem ProblemToSave();

inline constexpr const char* kOldText = "old problem: 1 1 7 5 5\n";
inline constexpr unsigned kOldMode = 0640;
// Smaller than every text the tests save.
inline constexpr std::size_t kSizeLimit = 1024;
inline constexpr std::size_t kKilledAt = 512;

// How a save ended, as the one who asked for it saw it.
struct Observed {
    bool killed = false;  // by a signal
    bool ok = false;
    std::string said;     // the reason, or the whole standard error of a program
};

// Whether a text is the one the save was to write.
using TextCheck = std::function<bool(const std::string& text)>;

// The target of one case, in a folder of its own under the test's
// temporary folder; removed, the small disk unmounted, when it goes.
class Target {
public:
    // label names the test in the folder's name.
    Target(const Case& c, const std::string& fileName, const std::string& label);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // Why this machine cannot make the target (not root, no mknod, a file
    // system without devices); empty when it could.
    const std::string& SkipReason() const { return skip_; }
    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_; }
    // A file of the test's own beside the target's folder: the input of a program.
    std::string Beside(const std::string& name) const { return root_ + "/" + name; }

    // Runs the save as the case's writer, the FIFO read meanwhile.
    Observed Save(const std::function<Observed()>& save);
    // Runs a program as the case's writer: standard input from the file,
    // standard output and error to files of the folder.
    Observed RunProgram(const std::vector<std::string>& args, const std::string& inputFile);

    // What is wrong with what the save left, one line each; none when all is
    // right: the new text where it was written, the old one kept where it was
    // not, the kind of file at the path and where a link leads unchanged, no
    // file left beside it (but after a killed write on a file system without
    // unnamed temporary files, where the temporary file must stay).
    std::vector<std::string> Check(const Observed& observed, const TextCheck& isNewText) const;

private:
    void Make(const std::string& fileName);
    bool MakeNode(const std::string& path, mode_t type, dev_t device);
    std::vector<std::string> Names() const;
    bool KeepsNoTemporaryWhenKilled() const;

    Case case_;
    std::string root_;    // the case's own folder
    std::string folder_;  // where the file is
    std::string path_;    // what the save is given
    std::string real_;    // the file or node the path leads to
    std::string mount_;   // the small disk, when mounted
    std::string skip_;
    std::vector<std::string> namesBefore_;
    dev_t device_ = 0;
    std::string fifoRead_;  // what the reader of the FIFO got
};

// Whether the process may do what only root may (mount, mknod, write a
// file without write permission).
bool IsRoot();

}  // namespace save_targets
