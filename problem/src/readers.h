// The two formats a problem is read in (problem_file.h), from the source
// once the format is known.
#pragma once

#include <new>

#include "problem/problem_file.h"
#include "source.h"

namespace problem {

// "R C", the costs, the supplies, the demands.
ReadStatus ReadCommandLineFormat(Source& source, const ProblemLimits& limits, Problem& problem);
// Rows of costs and a supply, then the demands, cells split at the separator.
ReadStatus ReadTable(Source& source, char separator, const ProblemLimits& limits, Problem& problem);

// A problem larger than the memory there is, refused as any other: the
// numbers read so far are let go, the problem given stays as it was.
template <typename Reader>
ReadStatus ReadWithinMemory(Reader&& reader, Problem& problem) {
    try {
        return reader.Read(problem);
    } catch (const std::bad_alloc&) {
        return reader.OutOfMemory();
    }
}

}  // namespace problem
