#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "files/safe_write.h"
#include "problem/problem_file.h"
#include "texts/files.h"
#include "transport_cli.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#endif

namespace {

// Where the report program lies: beside this one in the build folder, in
// the folder of the programs' helpers (REPORT_PROGRAM_FOLDER, relative to
// this program's) where it is installed.
std::filesystem::path ReportProgram(const std::filesystem::path& self) {
    const std::filesystem::path beside = self.parent_path() / "transport-solve-report";
    if (std::filesystem::exists(beside)) return beside;
    return (self.parent_path() / REPORT_PROGRAM_FOLDER / "transport-solve-report").lexically_normal();
}

// The report needs Qt, which this program never loads: the report program,
// linked with it, takes over the whole call before anything is read.
int RunReportProgram(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = ReportProgram(self).string();
    if (!error) execv(program.c_str(), argv);
    std::cerr << "transport-solve: " << texts::kCannotRun << problem::QuotedForMessage(program) << ": "
              << files::SystemErrorText(error ? error.value() : errno) << '\n';
    return 1;
}

#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
// Under a limit of the address space or of the data (ulimit -v, -d) the
// allocator keeps its defaults: the stretch the heap grows by at once would
// count against the limit, and a problem that fits in it be refused.
bool MemoryLimited() {
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) return true;
    }
    return false;
}
#endif

// The heap on huge pages. A run of a skinny table (10 x 10000) fills a few
// megabytes of ordinary vectors and strings (the plan's steps, the tree's
// scratch arrays, the solution, its JSON text), each touched page by page:
// some 300 page faults at some sixteen microseconds each on the virtual
// machine measured, a fifth of the whole process, where a huge page's fault
// took some two hundred. So blocks up to the largest the allocator keeps on
// its heap come from there instead of a fresh mapping each (which every free
// handed back and the next such block faulted in again), the heap grows by
// kHeapPad at a time, and that first stretch is advised to take huge pages.
// The large tables keep their own (problem/large_buffers.h).
void HeapOnHugePages() {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    if (MemoryLimited()) return;
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    constexpr std::size_t kHeapPad = 64 * kMiB;
    constexpr std::size_t kLargestOnHeap = 32 * kMiB;  // the allocator's own upper bound
    // The block that makes the heap grow now. The allocator marks the end of
    // it at once, before the advice, so the huge page there stays in small
    // pages: the heap below it is the first the run fills.
    constexpr std::size_t kProbe = 16 * kMiB;
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    constexpr std::uintptr_t kHeaderRoom = 64;  // the allocator's own words before a block
    constexpr int kDefaultPad = 128 * 1024;  // the allocator's own
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestOnHeap));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kHeapPad));  // the stretch never handed back
    mallopt(M_TOP_PAD, static_cast<int>(kHeapPad));
    void* const probe = std::malloc(kProbe);
    // Later growth takes the allocator's own steps again.
    mallopt(M_TOP_PAD, kDefaultPad);
    if (!probe) return;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(probe);
    const std::uintptr_t begin = at & ~(pageSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    const std::uintptr_t firstHugePage = (at + kHugePage - 1) & ~(kHugePage - 1);
    std::free(probe);
    // Only a whole huge page gets one: the stretch below the first is held
    // for good (a block nothing touches), so that what the run allocates
    // starts there. Volatile, as a block nobody reads may otherwise never
    // be asked for.
    [[maybe_unused]] static void* volatile belowFirstHugePage = nullptr;
    if (firstHugePage - at > kHeaderRoom) belowFirstHugePage = std::malloc(firstHugePage - at - kHeaderRoom);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    HeapOnHugePages();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (cli::AsksForReport(args)) return RunReportProgram(argv);
    return cli::RunTransportSolve(args, std::cin, std::cout, std::cerr);
}
