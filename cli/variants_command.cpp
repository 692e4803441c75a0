/*
 * Runs the teacher's --variants command: ParseVariantsCall turns the arguments into a
 * VariantsCall, checking each value with the small parsers here and throwing UsageError on the
 * first bad one. RunVariants then makes the variants, prepares the folder, writes their texts and,
 * when a booklet writer is passed in, the handout and key, stopping at the first step that reports
 * a failure. Usage errors exit with 2, failures of any later step with 1, and success prints the
 * count, folder and seed.
 */
#include "variants_command.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <stdexcept>

#include "cli_errors.h"
#include "classwork/variant_folder.h"
#include "problem/problem_file.h"
#include "texts/classwork.h"
#include "texts/files.h"
#include "texts/format.h"

namespace cli {

namespace {

// The parsed call: the generator's request plus what only the command needs, namely whether a seed
// and a size were given, the output folder, the full-key flag and the booklet formats.
struct VariantsCall {
    classwork::VariantRequest request;
    bool seedGiven = false;
    bool sizeGiven = false;
    std::string folder;
    bool fullKey = false;
    classwork::BookletFormats formats;
};

// A whole number of at most 18 digits, or nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    // Eighteen digits at most keeps every accepted text below the int64 maximum, so std::stoll
    // cannot overflow; signs, spaces and empty text are refused.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoll(text);
}

std::int64_t NumberOf(const std::string& option, const std::string& text) {
    const std::optional<std::int64_t> number = WholeNumber(text);
    if (!number) throw UsageError(texts::Format(texts::kVariantsBadNumber, {option, problem::QuotedForMessage(text)}));
    return *number;
}

// "A..B", or "A" for A..A.
classwork::Range RangeOf(const std::string& option, const std::string& text) {
    const std::size_t dots = text.find("..");
    const std::optional<std::int64_t> low = WholeNumber(text.substr(0, dots));
    // With no "..", the single number is both ends: "5" gives 5..5. "..5" or "9..2" is refused.
    const std::optional<std::int64_t> high = dots == std::string::npos ? low : WholeNumber(text.substr(dots + 2));
    if (!low || !high || *low > *high)
        throw UsageError(texts::Format(texts::kVariantsBadRange, {option, problem::QuotedForMessage(text)}));
    return {*low, *high};
}

// "3x4", also with a capital X, a Cyrillic х or a multiplication sign.
void SizeOf(const std::string& text, classwork::VariantRequest& request) {
    // Only the first separator found is tried; if the numbers around it fail, the size is refused
    // without trying the others.
    for (const std::string_view times : {"x", "X", "×", "х", "Х"}) {
        const std::size_t at = text.find(times);
        if (at == std::string::npos) continue;
        const auto rows = WholeNumber(text.substr(0, at));
        const auto cols = WholeNumber(text.substr(at + times.size()));
        // Both sides must be whole numbers no larger than classwork::kMaxSide.
        if (rows && cols && *rows <= classwork::kMaxSide && *cols <= classwork::kMaxSide) {
            request.rows = static_cast<int>(*rows);
            request.cols = static_cast<int>(*cols);
            return;
        }
        break;
    }
    throw UsageError(texts::Format(texts::kVariantsBadSize, {problem::QuotedForMessage(text)}));
}

// "pdf", "odt", or both with a comma between them, in any case.
classwork::BookletFormats FormatsOf(const std::string& text) {
    classwork::BookletFormats formats{.pdf = false, .odt = false};
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Looping while from <= size also checks the name after the last comma, so an empty text or a
    // trailing comma yields an empty name and is refused; "pdf,odt" sets both.
    for (std::size_t from = 0; from <= lower.size();) {
        const std::size_t comma = std::min(lower.find(',', from), lower.size());
        const std::string name = lower.substr(from, comma - from);
        if (name == "pdf") formats.pdf = true;
        else if (name == "odt") formats.odt = true;
        else throw UsageError(texts::Format(texts::kVariantsBadFormat, {problem::QuotedForMessage(text)}));
        from = comma + 1;
    }
    return formats;
}

VariantsCall ParseVariantsCall(const std::vector<std::string>& args) {
    VariantsCall call;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        const std::string& option = *arg;
        auto value = [&]() -> const std::string& {
            // The option name is captured before the iterator moves, so the message names the
            // option and not its value.
            if (++arg == args.end()) throw UsageError(texts::Format(texts::kVariantsNeedsValue, {option}));
            return *arg;
        };
        if (option == "--variants") {
            // Clamping to one above the limit keeps the cast to int in range while still leaving
            // the count above kMaxVariants.
            call.request.count = static_cast<int>(std::min<std::int64_t>(NumberOf(option, value()), classwork::kMaxVariants + 1));
        } else if (option == "--size") {
            SizeOf(value(), call.request);
            call.sizeGiven = true;
        } else if (option == "--out") {
            call.folder = value();
        } else if (option == "--seed") {
            call.request.seed = static_cast<std::uint64_t>(NumberOf(option, value()));
            call.seedGiven = true;
        } else if (option == "--open") {
            call.request.open = true;
        } else if (option == "--degenerate") {
            call.request.degenerate = true;
        } else if (option == "--unique") {
            call.request.unique = true;
        } else if (option == "--max") {
            call.request.maximise = true;
        } else if (option == "--full-key") {
            call.fullKey = true;
        } else if (option == "--format") {
            call.formats = FormatsOf(value());
        } else if (option == "--iterations") {
            call.request.iterations = RangeOf(option, value());
        } else if (option == "--costs") {
            call.request.costs = RangeOf(option, value());
        } else if (option == "--amounts") {
            call.request.amounts = RangeOf(option, value());
        } else if (option == "--forbidden") {
            // Counts above a million are clamped before the cast to int.
            call.request.forbidden = static_cast<int>(std::min<std::int64_t>(NumberOf(option, value()), 1000000));
        } else {
            throw UsageError(texts::Format(texts::kUnknownOption, {problem::QuotedForMessage(option)}));
        }
    }
    // Size and folder are the only required options; everything else keeps the defaults of
    // VariantRequest and BookletFormats.
    if (!call.sizeGiven || call.folder.empty()) throw UsageError(texts::kVariantsNeedsSizeAndFolder);
    return call;
}

}  // namespace

bool AsksForVariants(const std::vector<std::string>& args) {
    // Any argument equal to "--variants" sends the whole call here, whatever position it has.
    return std::find(args.begin(), args.end(), "--variants") != args.end();
}

int RunVariants(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const VariantsBookletWriter& writeBooklets) {
    VariantsCall call;
    try {
        call = ParseVariantsCall(args);
    } catch (const UsageError& error) {
        err << kPrefix << error.what() << '\n' << texts::kCliVariantsUsage;
        return 2;
    }
    // Without a seed, one of the system's: told, so that the same files can be made again.
    if (!call.seedGiven) call.request.seed = std::random_device()() % 1000000;
    const classwork::VariantsOutcome made = classwork::MakeVariants(call.request);
    std::string failure = made.refusal;
    if (failure.empty()) failure = classwork::PrepareVariantFolder(call.folder, call.request.count);
    if (failure.empty()) failure = classwork::WriteVariantTexts(made.variants, call.folder);
    // Without a booklet writer only the texts are written, and the call still succeeds.
    if (failure.empty() && writeBooklets) failure = writeBooklets(made.variants, call.folder, call.fullKey, call.formats);
    if (!failure.empty()) {
        err << kPrefix << failure << '\n';
        return 1;
    }
    out << texts::Format(texts::kVariantsWritten, {std::to_string(made.variants.size()), call.folder,
                                                   std::to_string(call.request.seed)});
    out.flush();
    // A failing standard output turns an otherwise finished run into exit status 1.
    return out ? 0 : 1;
}

}  // namespace cli
