/*
 * Builds each save target in a temporary folder of its own, runs a save against it as the chosen
 * writer, and then checks what the save left behind. A Target is made from a Case: its constructor
 * creates the folder, or records a skip reason when the machine cannot make the target. Then
 * either Save, for a callback, or RunProgram, for a program, runs the write. A FifoReader drains a
 * FIFO target during the write, and Check compares the file, its mode, its kind and the folder
 * listing with what the case expects.
 */
#include "save_targets.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "texts/files.h"

namespace save_targets {

namespace {

namespace fs = std::filesystem;

// The uid and gid that an unprivileged child takes when the test runs as root.
constexpr uid_t kNobody = 65534;
// The small disk: a few pages, filled up before the save.
constexpr const char* kSmallDisk = "size=64k";

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The mode is set afterwards with chmod, so the process umask does not mask it.
void WriteText(const std::string& path, const std::string& text, unsigned mode) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

// umask can only be read by setting it, so the mask is set to 0 and then put back at once.
mode_t Umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Kinds whose target starts as a regular file holding kOldText.
bool HasOldFile(Kind kind) {
    switch (kind) {
        case Kind::OldFile:
        case Kind::ReadOnlyFile:
        case Kind::ReadOnlyFolder:
        case Kind::SymlinkToFile:
        case Kind::FullDisk:
        case Kind::FileSizeLimit:
        case Kind::KilledPartWay: return true;
        default: return false;
    }
}

// Kinds that Make creates as a device node, directly or behind a link.
bool IsNode(Kind kind) {
    return kind == Kind::NullDevice || kind == Kind::FullDevice || kind == Kind::SymlinkToDevice ||
           kind == Kind::BlockDevice;
}

bool IsLink(Kind kind) {
    return kind == Kind::SymlinkToFile || kind == Kind::SymlinkToNothing || kind == Kind::SymlinkToDevice;
}

// Reads a FIFO while a save writes it. A writer of the test's own holds the
// FIFO open until the save is over, so that the reader waits for the save's
// text rather than taking "no writer yet" for the end; nothing is timed.
class FifoReader {
public:
    // The read end is opened non-blocking, so open does not wait for a writer. The own write end
    // is then opened, which succeeds because a reader now exists.
    explicit FifoReader(const std::string& path)
        : read_(open(path.c_str(), O_RDONLY | O_NONBLOCK)), keep_(open(path.c_str(), O_WRONLY | O_NONBLOCK)) {
        // Blocking reads are switched back on, so the thread waits for data instead of spinning on
        // EAGAIN.
        fcntl(read_, F_SETFL, fcntl(read_, F_GETFL) & ~O_NONBLOCK);
        thread_ = std::thread([this] {
            char block[4096];
            for (;;) {
                const ssize_t count = read(read_, block, sizeof block);
                if (count < 0 && errno == EINTR) continue;
                // A read returns 0 only once every writer is gone: the save's write end and, after
                // Finish, the test's own.
                if (count <= 0) break;
                text_.append(block, static_cast<std::size_t>(count));
            }
        });
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    ~FifoReader() { Finish(); }

    // Closing keep_ first lets the thread's read reach end of file after the save has closed its
    // end, so the join returns. The reader closes only after the thread is done. Finish may be
    // called twice, as the destructor does; the second call finds every descriptor at -1.
    std::string Finish() {
        if (keep_ >= 0) close(keep_);
        keep_ = -1;
        if (thread_.joinable()) thread_.join();
        if (read_ >= 0) close(read_);
        read_ = -1;
        return text_;
    }

private:
    int read_;
    int keep_;
    std::thread thread_;
    std::string text_;
};

// In a child, between fork and what it runs: only calls that are safe there.
void EnterCondition(Writer writer) {
    // A core limit of zero keeps children killed by SIGXFSZ from leaving core files.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (writer == Writer::Unprivileged && geteuid() == 0) {
        // Supplementary groups and the gid are dropped before the uid, because a process that is
        // no longer root may not change them. Exit code 120 marks a failed drop.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(120);
    }
    if (writer == Writer::SizeLimited || writer == Writer::KilledAtByte) {
        // Ignoring SIGXFSZ turns a write past the limit into a failed write (EFBIG). The default
        // action kills the process at kKilledAt bytes instead.
        signal(SIGXFSZ, writer == Writer::SizeLimited ? SIG_IGN : SIG_DFL);
        const rlim_t limit = writer == Writer::SizeLimited ? kSizeLimit : kKilledAt;
        const rlimit size{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(121);
    }
}

// Whether the case's writer, in a child of its own, may pass into the
// folder: nobody cannot when the temporary folder lies under one only its
// owner enters (a home folder of mode 0700).
bool WriterReaches(Writer writer, const std::string& folder) {
    // The child takes on the writer's condition, so the check sees the folder exactly as the
    // writer will.
    const pid_t child = fork();
    if (child == 0) {
        EnterCondition(writer);
        _exit(access(folder.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that was killed or that failed to drop privileges counts as not reaching the folder.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A copy of the program, and of the programs it runs from beside itself,
// in a folder the unprivileged writer reaches: the build folder may lie
// where only its owner goes.
std::string CopyOfProgram(const std::string& program, const std::string& folder) {
    fs::create_directories(folder);
    chmod(folder.c_str(), 0755);
    const fs::path source(program);
    // Copies the program and, when it exists, the "-report" program beside it. Both get mode 0755
    // so nobody may run them.
    for (const fs::path& name : {source.filename(), fs::path(source.filename().string() + "-report")}) {
        if (!fs::exists(source.parent_path() / name)) continue;
        fs::copy_file(source.parent_path() / name, folder / name, fs::copy_options::overwrite_existing);
        chmod((folder / name).c_str(), 0755);
    }
    return (folder / source.filename()).string();
}

// Loops over partial writes. A write that returns 0 or fails ends the loop with false.
bool WriteWhole(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t count = write(fd, text.data() + done, text.size() - done);
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

bool IsRoot() { return geteuid() == 0; }

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Every case names its writer and, when the save is refused, the text its reason must contain. The
// vector is built once, on first call.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"NewFile", Kind::NewFile, Writer::Self, Result::Written, ""},
        {"OldFile", Kind::OldFile, Writer::Self, Result::Written, ""},
        {"ReadOnlyFileAsRoot", Kind::ReadOnlyFile, Writer::Root, Result::Written, ""},
        {"ReadOnlyFile", Kind::ReadOnlyFile, Writer::Unprivileged, Result::Refused, texts::kAccessDenied},
        {"ReadOnlyFolder", Kind::ReadOnlyFolder, Writer::Unprivileged, Result::Refused, texts::kFolderNotWritable},
        {"Folder", Kind::Folder, Writer::Self, Result::Refused, texts::kIsADirectory},
        {"MissingFolder", Kind::MissingFolder, Writer::Self, Result::Refused, texts::kNoSuchFile},
        {"SymlinkToFile", Kind::SymlinkToFile, Writer::Self, Result::Written, ""},
        {"SymlinkToNothing", Kind::SymlinkToNothing, Writer::Self, Result::Written, ""},
        {"Fifo", Kind::Fifo, Writer::Self, Result::Written, ""},
        {"FifoWithoutReader", Kind::FifoWithoutReader, Writer::Self, Result::Refused, texts::kNoReader},
        {"NullDevice", Kind::NullDevice, Writer::Root, Result::Written, ""},
        {"FullDevice", Kind::FullDevice, Writer::Root, Result::Refused, texts::kDiskFull},
        {"SymlinkToDevice", Kind::SymlinkToDevice, Writer::Root, Result::Written, ""},
        {"BlockDevice", Kind::BlockDevice, Writer::Root, Result::Refused, texts::kIsADisk},
        {"FullDisk", Kind::FullDisk, Writer::Root, Result::Refused, texts::kDiskFull},
        {"FileSizeLimit", Kind::FileSizeLimit, Writer::SizeLimited, Result::Refused, texts::kFileTooLarge},
        {"KilledPartWay", Kind::KilledPartWay, Writer::KilledAtByte, Result::Killed, ""},
    };
    return cases;
}

// A 40 by 40 problem whose supplies and demands are all 100.
problem::Problem ProblemToSave() {
    constexpr int kSize = 40;
    problem::Problem problem{kSize, kSize, {}, {}, {}, {}};
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) problem.cost.push_back((r * 37 + c * 91 + r * c * 7) % 97 + 1);
    problem.supply.assign(kSize, 100);
    problem.demand.assign(kSize, 100);
    return problem;
}

// Keeps only the Self and Root cases, which need no child process.
std::vector<Case> CasesInProcess() {
    std::vector<Case> cases;
    std::copy_if(Cases().begin(), Cases().end(), std::back_inserter(cases),
                 [](const Case& c) { return c.writer == Writer::Self || c.writer == Writer::Root; });
    return cases;
}

Target::Target(const Case& c, const std::string& fileName, const std::string& label) : case_(c) {
    // mkdtemp needs the six X's at the end of the name. A label with '/' or ' ' would otherwise
    // put the folder outside the temporary folder or into a name with spaces.
    std::string folder = "save_" + label + "_XXXXXX";
    std::replace_if(folder.begin(), folder.end(), [](char ch) { return ch == '/' || ch == ' '; }, '_');
    std::string name = (fs::temp_directory_path() / folder).string();
    // On failure root_ stays empty, so the destructor removes nothing.
    if (!mkdtemp(name.data())) {
        skip_ = std::string("no temporary folder: ") + std::strerror(errno);
        return;
    }
    root_ = name;
    chmod(root_.c_str(), 0755);  // nobody passes through to the folder of the file
    folder_ = root_ + "/place";
    fs::create_directory(folder_);
    // The folder is made before the skip checks, so a skipped case still cleans up through the
    // destructor.
    if (c.writer == Writer::Root && !IsRoot()) {
        skip_ = "only root writes here";
        return;
    }
    // Only when running as root does the writer become nobody. Otherwise it is the test's own user
    // and reaches the folder anyway.
    if (c.writer == Writer::Unprivileged && IsRoot() && !WriterReaches(c.writer, root_)) {
        skip_ = "user nobody cannot reach the temporary folder " + root_ + " (set TMPDIR to a folder anyone enters)";
        return;
    }
    Make(fileName);
    if (!skip_.empty()) return;
    // The listing taken before the save is what Check compares the listing after the save with.
    namesBefore_ = Names();
    struct stat status {};
    // stat follows a link, so for SymlinkToDevice this reads the node's device. For a missing file
    // device_ stays 0.
    if (!real_.empty() && stat(real_.c_str(), &status) == 0) device_ = status.st_rdev;
}

Target::~Target() {
    // The small disk is unmounted first, lazily, so that remove_all deletes the folder underneath
    // and not the tmpfs contents.
    if (!mount_.empty()) umount2(mount_.c_str(), MNT_DETACH);
    if (root_.empty()) return;
    std::error_code ignored;
    // ReadOnlyFolder leaves folder_ at 0555. Owner rights are added back so its entries can be
    // removed.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

bool Target::MakeNode(const std::string& path, mode_t type, dev_t device) {
    // mknod needs root. The node's own permission bits are 0666.
    if (mknod(path.c_str(), type | 0666, device) != 0) {
        skip_ = std::string("no device node of the test's own here: ") + std::strerror(errno);
        return false;
    }
    // Character nodes are opened once to learn whether the file system honours devices. The block
    // node b 0 0 is never opened.
    if (S_ISCHR(type)) {
        // A file system mounted without devices refuses to open it.
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) {
            skip_ = std::string("the temporary folder opens no device: ") + std::strerror(errno);
            return false;
        }
        close(fd);
    }
    return true;
}

void Target::Make(const std::string& fileName) {
    // path_ is what the save is given and real_ is where the data must land. They differ only for
    // links; for MissingFolder both point into a folder that is never created.
    path_ = real_ = folder_ + "/" + fileName;
    switch (case_.kind) {
        case Kind::NewFile: break;
        case Kind::OldFile:
        case Kind::FileSizeLimit:
        case Kind::KilledPartWay: WriteText(real_, kOldText, kOldMode); break;
        case Kind::ReadOnlyFile:
            // With the folder writable by anyone, only the file's own mode can make the save fail.
            chmod(folder_.c_str(), 0777);
            WriteText(real_, kOldText, 0444);
            break;
        case Kind::ReadOnlyFolder:
            WriteText(real_, kOldText, 0666);
            // The file stays writable while the folder is not, so a save that needs a new entry
            // beside the file is refused.
            chmod(folder_.c_str(), 0555);
            break;
        case Kind::Folder: fs::create_directory(real_); break;
        case Kind::MissingFolder: path_ = real_ = folder_ + "/missing/" + fileName; break;
        case Kind::SymlinkToFile:
            real_ = folder_ + "/old-" + fileName;
            WriteText(real_, kOldText, kOldMode);
            // Relative link targets, resolved against the folder that holds the link.
            symlink(("old-" + fileName).c_str(), path_.c_str());
            break;
        case Kind::SymlinkToNothing:
            real_ = folder_ + "/new-" + fileName;
            symlink(("new-" + fileName).c_str(), path_.c_str());
            break;
        case Kind::Fifo:
        case Kind::FifoWithoutReader: mkfifo(real_.c_str(), 0666); break;
        case Kind::NullDevice: MakeNode(real_, S_IFCHR, makedev(1, 3)); break;
        case Kind::FullDevice: MakeNode(real_, S_IFCHR, makedev(1, 7)); break;
        case Kind::SymlinkToDevice:
            real_ = folder_ + "/null";
            if (MakeNode(real_, S_IFCHR, makedev(1, 3))) symlink("null", path_.c_str());
            break;
        case Kind::BlockDevice: MakeNode(real_, S_IFBLK, makedev(0, 0)); break;
        case Kind::FullDisk: {
            // The tmpfs is mounted over folder_ itself, so the old file and the filler both sit on
            // the small disk.
            if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, kSmallDisk) != 0) {
                skip_ = std::string("no small tmpfs of the test's own here: ") + std::strerror(errno);
                return;
            }
            mount_ = folder_;
            WriteText(real_, kOldText, kOldMode);
            const std::string block(4096, 'x');
            std::ofstream filler(folder_ + "/filler", std::ios::binary);
            // Writes and flushes 4096-byte blocks until a write or flush fails because the disk is
            // full.
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
            }
            break;
        }
    }
}

std::vector<std::string> Target::Names() const {
    std::vector<std::string> names;
    std::error_code error;
    // On an error the iterator ends at once and the list is empty.
    for (const auto& entry : fs::directory_iterator(folder_, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool Target::KeepsNoTemporaryWhenKilled() const {
    // Probes whether the folder's file system supports O_TMPFILE. Without it, a save killed part
    // way leaves a named temporary file behind.
    const int fd = open(folder_.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd >= 0) close(fd);
    return fd >= 0;
}

Observed Target::Save(const std::function<Observed()>& save) {
    // In-process writers run the callback directly. Only the Fifo case needs a reader running at
    // the same time.
    if (case_.writer == Writer::Self || case_.writer == Writer::Root) {
        if (case_.kind != Kind::Fifo) return save();
        // The reader is open before the save starts, so the save's open for writing finds a
        // reader.
        FifoReader reader(real_);
        const Observed observed = save();
        fifoRead_ = reader.Finish();
        return observed;
    }
    int channel[2];
    if (pipe(channel) != 0) return {false, false, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        EnterCondition(case_.writer);
        const Observed observed = save();
        const std::string told = (observed.ok ? "1" : "0") + observed.said;
        _exit(WriteWhole(channel[1], told) ? 0 : 122);
    }
    // The parent closes its copy of the write end. Otherwise the read loop would never see end of
    // file after the child exits or is killed.
    close(channel[1]);
    std::string told;
    char block[4096];
    // The child's report is its first character, '1' or '0', followed by its reason. A report of
    // "1" gives ok true with an empty said.
    for (ssize_t count; (count = read(channel[0], block, sizeof block)) != 0;) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        told.append(block, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Observed observed;
    observed.killed = WIFSIGNALED(status);
    // A killed child reports nothing, so told is empty, ok is false and said is empty.
    observed.ok = told.starts_with('1');
    observed.said = told.empty() ? told : told.substr(1);
    return observed;
}

Observed Target::RunProgram(const std::vector<std::string>& args, const std::string& inputFile) {
    const std::string out = root_ + "/out.txt";
    const std::string err = root_ + "/err.txt";
    std::vector<std::string> call = args;
    // Running as root with nobody as the writer, the program runs from a copy that nobody can
    // reach.
    if (case_.writer == Writer::Unprivileged && IsRoot()) call.front() = CopyOfProgram(call.front(), root_ + "/bin");
    std::vector<char*> argv;
    // The pointers stay valid because call outlives the execv in the child.
    for (const std::string& arg : call) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::unique_ptr<FifoReader> reader;
    // The reader is started before fork, so it is open when the program opens the FIFO.
    if (case_.kind == Kind::Fifo) reader = std::make_unique<FifoReader>(real_);
    // O_CLOEXEC keeps these descriptors out of the program. dup2's copies on 0, 1 and 2 do not
    // carry the flag, so they survive execv.
    const int in = open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        // The writer's own condition: root, nobody, a file size limit.
        EnterCondition(case_.writer == Writer::Root ? Writer::Self : case_.writer);
        // execv returns only on failure. Exit code 127 then marks a program that never ran.
        execv(argv[0], argv.data());
        _exit(127);
    }
    for (const int fd : {in, outFd, errFd}) close(fd);
    int status = 0;
    waitpid(child, &status, 0);
    if (reader) fifoRead_ = reader->Finish();
    Observed observed;
    observed.killed = WIFSIGNALED(status);
    // Success means a normal exit with status 0. A signal makes ok false and killed true.
    observed.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    observed.said = ReadAll(err);
    return observed;
}

std::vector<std::string> Target::Check(const Observed& observed, const TextCheck& isNewText) const {
    std::vector<std::string> problems;
    const auto expect = [&problems](bool right, const std::string& problem) {
        if (!right) problems.push_back(problem);
    };
    // Written also decides below whether the file must exist and which text it must hold.
    const bool written = case_.result == Result::Written;
    switch (case_.result) {
        case Result::Written: expect(observed.ok && !observed.killed, "not written: " + observed.said); break;
        case Result::Refused:
            expect(!observed.ok && !observed.killed, "not refused: " + observed.said);
            expect(observed.said.find(case_.reason) != std::string::npos,
                   std::string("the reason «") + case_.reason + "» is not told: " + observed.said);
            break;
        case Result::Killed: expect(observed.killed, "not killed: " + observed.said); break;
    }
    struct stat status {};
    const bool exists = stat(real_.c_str(), &status) == 0;
    const bool old = HasOldFile(case_.kind);
    // Kinds whose path ends at a regular file or none at all. The file must exist when there was
    // an old one or when the save wrote.
    if (old || case_.kind == Kind::NewFile || case_.kind == Kind::SymlinkToNothing) {
        expect(exists == (old || written), exists ? "a file where none should be" : "no file");
        if (exists) {
            expect(S_ISREG(status.st_mode), "not a regular file");
            const std::string text = ReadAll(real_);
            if (written)
                expect(isNewText(text), "the file does not hold the new text but " + std::to_string(text.size()) +
                                            " bytes: " + text.substr(0, 80));
            else
                expect(text == kOldText, "the old file is not kept: " + text.substr(0, 80));
            // Expected modes: 0444 and 0666 as Make left them, 0640 for other old files, or 0666
            // less the umask for a new file. For example, a umask of 022 gives 0644.
            const unsigned mode = case_.kind == Kind::ReadOnlyFile    ? 0444u
                                  : case_.kind == Kind::ReadOnlyFolder ? 0666u
                                  : old                                ? kOldMode
                                                                       : 0666u & ~Umask();
            // Modes are printed in decimal, so 0640 appears as 416.
            expect((status.st_mode & 07777) == mode, "permissions " + std::to_string(status.st_mode & 07777) +
                                                         " instead of " + std::to_string(mode) + " (decimal)");
        }
    }
    if (case_.kind == Kind::Folder) expect(exists && S_ISDIR(status.st_mode), "the folder is gone");
    if (case_.kind == Kind::MissingFolder) expect(!exists, "a file in a folder that did not exist");
    if (case_.kind == Kind::Fifo || case_.kind == Kind::FifoWithoutReader)
        expect(exists && S_ISFIFO(status.st_mode), "no longer a FIFO");
    if (case_.kind == Kind::Fifo)
        expect(isNewText(fifoRead_), "the reader got " + std::to_string(fifoRead_.size()) + " bytes, not the text");
    if (IsNode(case_.kind)) {
        expect(exists && (case_.kind == Kind::BlockDevice ? S_ISBLK(status.st_mode) : S_ISCHR(status.st_mode)) &&
                   status.st_rdev == device_,
               "no longer the device node");
    }
    if (IsLink(case_.kind)) {
        struct stat link {};
        expect(lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode), "no longer a link");
    }
    // After a kill on a file system without O_TMPFILE, a leftover temporary file is allowed, so
    // the listing is not compared.
    if (case_.result == Result::Killed && !KeepsNoTemporaryWhenKilled()) return problems;
    std::vector<std::string> expected = namesBefore_;
    // A written NewFile adds its own name to the listing. SymlinkToNothing adds the link's target
    // name, since the link itself was already listed.
    if (written && (case_.kind == Kind::NewFile || case_.kind == Kind::SymlinkToNothing)) {
        expected.push_back(fs::path(real_).filename().string());
        std::sort(expected.begin(), expected.end());
    }
    std::string names;
    for (const std::string& name : Names()) names += " " + name;
    // Names() is read again here, so the compared listing is taken fresh rather than from the text
    // built for the message.
    expect(Names() == expected, "other files beside the target:" + names);
    return problems;
}

}  // namespace save_targets
