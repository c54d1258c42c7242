// Thousands of damaged copies of run databases, each searched by the search
// run as the user would search it: every one must come out complete and
// correct, skipped with its message, or stop the run with a message. None may
// lose rows without a word, crash or hang.
//
// VARNEX_DAMAGE_STRIDE=n searches every n-th damaged copy only.

#include "damage/ChildRun.h"
#include "damage/DatabaseMutations.h"
#include "rundb/LibraryOutput.h"
#include "search/StartedSearch.h"
#include "search/VarnexSearch.h"
#include "support/SearchRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace varnex {
namespace {

// What one search of one file showed.
struct Seen {
    // The number of the SearchOutcome as decimal text, or -1 when the search recorded none.
    std::string outcome;
    std::string status;
    int recordCount = 0;
    std::vector<std::string> messages; // "<title>: <text>"
    std::vector<std::string> rows;     // the report lines
    bool operator==(const Seen&) const = default;
};

// Flattens a search into lines that can pass through the child's pipe: outcome, status and record
// count first, then one line per message marked M and one per report row marked R. parse() reads
// the first three by position, so both functions must change together.
std::string serialise(const test::SearchResult& result,
                      const std::vector<test::RecordedMessage>& ui) {
    std::ostringstream out;
    out << (result.outcome ? static_cast<int>(*result.outcome) : -1) << '\n';
    out << (result.files.empty() ? "none" : searchFileStatusName(result.files[0].status)) << '\n';
    out << (result.files.empty() ? 0 : result.files[0].recordCount) << '\n';
    for (const auto& message : ui) {
        // A line break inside a message would split it in two, and a second half starting with R
        // would be read back as a report row.
        std::string text = message.title + ": " + message.text;
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        out << "M" << text << '\n';
    }
    for (const SearchReportRow& row : result.rows)
        out << "R" << row.reportLine << '\n';
    return out.str();
}

// Text that serialise() did not write, such as the "exception: ..." line of a failed child, ends
// up in outcome, with the other fields empty or zero. judge() then returns Other.
Seen parse(const std::string& text) {
    Seen seen;
    std::istringstream in(text);
    std::getline(in, seen.outcome);
    std::getline(in, seen.status);
    std::string count;
    std::getline(in, count);
    seen.recordCount = std::atoi(count.c_str());
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("M"))
            seen.messages.push_back(line.substr(1));
        else if (line.starts_with("R"))
            seen.rows.push_back(line.substr(1));
    }
    return seen;
}

// The outcomes are kept as text because that is how they come back from the child.
const std::string CompletedRun = std::to_string(static_cast<int>(SearchOutcome::Completed));
const std::string StoppedRun = std::to_string(static_cast<int>(SearchOutcome::Stopped));

// The verdicts are also map keys, so their order here is the order in which the totals are
// printed.
enum class Verdict {
    Complete,      // the rows of the undamaged file, nothing else
    Skipped,       // not read, with the recognition's message; the run went on
    Stopped,       // the run stopped with a message
    NotRecognised, // taken for a database that is not the suite's: skipped silently
    ValuesChanged, // all rows there, some values different
    StoredValue,   // a byte inside a row changed the result into another valid one, which
                   // no check can tell from the real (Jet pages carry no checksum)
    SilentlyShort, // fewer rows, without a word
    Crashed,
    Hung,
    Other,
};

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Complete:
        return "complete";
    case Verdict::Skipped:
        return "skipped with its message";
    case Verdict::Stopped:
        return "stopped with a message";
    case Verdict::NotRecognised:
        return "not recognised (skipped silently)";
    case Verdict::ValuesChanged:
        return "values changed";
    case Verdict::StoredValue:
        return "a stored value changed the result";
    case Verdict::SilentlyShort:
        return "silently short";
    case Verdict::Crashed:
        return "crashed";
    case Verdict::Hung:
        return "hung";
    case Verdict::Other:
        break;
    }
    return "other";
}

bool hasMessageTitled(const Seen& seen, const std::string& title) {
    for (const std::string& message : seen.messages)
        if (message.starts_with(title + ": "))
            return true;
    return false;
}

// Compares a damaged copy with the search of the undamaged file. A stopped run is settled first,
// since its rows need not be complete. Any combination not named here becomes Other, which fails
// the test.
Verdict judge(const Seen& original, const Seen& seen) {
    if (seen.outcome == StoppedRun && hasMessageTitled(seen, "VarnexSearch"))
        return Verdict::Stopped;
    if (seen.outcome != CompletedRun)
        return Verdict::Other;
    if (seen.status == "searched") {
        if (seen.recordCount == original.recordCount && seen.rows == original.rows)
            return Verdict::Complete;
        // Loss is tested before change, so a result that is both short and altered counts as
        // short. Against 10 records and 10 rows, 10 records with 9 rows is SilentlyShort, while 10
        // rows with one different is ValuesChanged.
        if (seen.recordCount < original.recordCount || seen.rows.size() < original.rows.size())
            return Verdict::SilentlyShort;
        return Verdict::ValuesChanged;
    }
    if (seen.status == "unreadable" && hasMessageTitled(seen, "MiscCheckDatabaseTable"))
        return Verdict::Skipped;
    // Exactly one recorded message is required with this status; with none or several the verdict
    // is Other.
    if (seen.status == "skipped" && seen.messages.size() == 1)
        return Verdict::NotRecognised;
    return Verdict::Other;
}

// The database library writes its complaints in the reader process; they
// reach the child's standard error here, where the test counts them.
struct DiagnosticsOnStandardError : test::SearchRecorder {
    // Standard error is redirected by RunInChild, so this text returns to the parent in
    // ChildRun::standardError, where ClassifyLibraryOutput examines it.
    void fileDiagnostics(std::size_t, const std::string& text) override {
        std::fputs(text.c_str(), stderr);
    }
};

class DamagedDatabases : public test::StartedSearch {
  protected:
    DamagedDatabases() {
        fs::create_directory(runs());
        // The search is pointed at a directory of its own, which holds nothing but the copy under
        // test.
        c.Dir1.setPath(runs());
    }
    std::string runs() const { return userData() + "/runs"; }

    // Searches the runs directory holding only this file, in a child process.
    test::ChildRun searchOf(const test::DatabaseBytes& file) {
        // The same name is used each time, so a copy replaces the one before it and the result
        // describes a single file.
        file.write(runs() + "/run.mdb");
        // The search works on the child's copy of the configuration and session, so nothing it
        // changes there reaches the parent and each search starts from the same state.
        return test::RunInChild(
            [&] {
                DiagnosticsOnStandardError recorder;
                test::RecordingStatusWindow status;
                // Drops messages inherited from the parent at the fork, leaving only those of this
                // search.
                ui.messages.clear();
                CommandSearchClick(p.failure, p.config, p.log, p.session, status, &recorder);
                return serialise(recorder.result, ui.messages);
            },
            30);
    }
};

TEST_F(DamagedDatabases, EveryDamagedCopyIsCompleteSkippedOrStopsTheRunWithAMessage) {
    const char* strideText = std::getenv("VARNEX_DAMAGE_STRIDE");
    // Unset means every copy. Text that is not a number reads as 0, and the lower bound of 1 keeps
    // the loop below advancing.
    const std::size_t stride = strideText ? std::max(1, std::atoi(strideText)) : 1;
    const std::vector<std::string> sources = {
        test::testData("rundb/normal-v2000.mdb").string(),
        std::string(VARNEX_DEMO_DIR) + "/UserData/2025/01/2025-01-06_run.mdb",
        std::string(VARNEX_DEMO_DIR) + "/UserData/2025/02/2025-02-19_run.mdb", // Access 2003
    };

    std::map<Verdict, int> counts;
    std::map<std::string, std::map<Verdict, int>> byKind;
    std::map<Verdict, std::vector<std::string>> examples;
    int tried = 0, unchanged = 0, lossReportedByLibrary = 0, lossReportedButComplete = 0;
    for (const std::string& source : sources) {
        const test::DatabaseBytes original = test::DatabaseBytes::read(source);
        // The undamaged file goes through the same path as the damaged ones and gives the expected
        // result. Without a finished search and at least one row there would be nothing to measure
        // a loss against, so the test stops.
        const test::ChildRun baseline = searchOf(original);
        ASSERT_EQ(baseline.end, test::ChildRun::End::Finished) << source;
        const Seen expected = parse(baseline.result);
        ASSERT_EQ(expected.status, "searched") << source;
        ASSERT_GT(expected.rows.size(), 0u) << source;

        const auto mutations = test::MutationsOf(original);
        // The stride starts afresh for each source: with a stride of 10, mutations 0, 10, 20 and
        // so on are tried.
        for (std::size_t i = 0; i < mutations.size(); i += stride) {
            // Each mutation gets a fresh copy, so damage does not add up from one to the next.
            test::DatabaseBytes damaged = original;
            mutations[i].apply(damaged);
            if (damaged.bytes == original.bytes) {
                ++unchanged; // a zero page zeroed: nothing to search
                continue;
            }
            ++tried;
            const test::ChildRun run = searchOf(damaged);
            // The result is parsed only when the child finished; a crashed or hung one may have
            // sent part of it or nothing.
            Verdict verdict = run.end == test::ChildRun::End::Crashed ? Verdict::Crashed
                              : run.end == test::ChildRun::End::Hung
                                  ? Verdict::Hung
                                  : judge(expected, parse(run.result));
            // Where the mutation is marked as changing a stored value, these three verdicts are
            // moved to StoredValue, which is reported but not limited below. A crash, a hang or
            // Other keeps its verdict.
            if (mutations[i].changesStoredValue &&
                (verdict == Verdict::ValuesChanged || verdict == Verdict::SilentlyShort ||
                 verdict == Verdict::NotRecognised))
                verdict = Verdict::StoredValue;
            ++counts[verdict];
            ++byKind[mutations[i].kind][verdict];
            const bool libraryLoss = ClassifyLibraryOutput(run.standardError).dataNotRead;
            lossReportedByLibrary += libraryLoss;
            // Counts the cases where the library complained although the rows match the baseline
            // in full, and prints the line it gave.
            if (libraryLoss && verdict == Verdict::Complete) {
                ++lossReportedButComplete;
                std::cout << "  library reported data not read, result complete: "
                          << mutations[i].name << ": "
                          << ClassifyLibraryOutput(run.standardError).line << '\n';
            }
            auto& list = examples[verdict];
            // At most 40 examples are kept for each verdict, which bounds the output; the totals
            // still include every copy.
            if (list.size() < 40)
                list.push_back(fs::path(source).filename().string() + ": " + mutations[i].name +
                               (run.signal ? " (signal " + std::to_string(run.signal) + ")" : "") +
                               (verdict == Verdict::Other ? " [" + run.result + "]" : ""));
        }
    }

    std::cout << "Damaged copies searched: " << tried << " (" << unchanged
              << " mutations changed nothing)\n";
    for (const auto& [verdict, count] : counts) {
        std::cout << "  " << verdictName(verdict) << ": " << count << '\n';
        // Examples are listed only for verdicts outside the three that the test's name allows.
        if (verdict != Verdict::Complete && verdict != Verdict::Skipped &&
            verdict != Verdict::Stopped)
            for (const std::string& example : examples[verdict])
                std::cout << "      " << example << '\n';
    }
    for (const auto& [kind, verdicts] : byKind) {
        std::cout << "  " << kind << ":";
        for (const auto& [verdict, count] : verdicts)
            std::cout << " " << verdictName(verdict) << " " << count << ";";
        std::cout << '\n';
    }
    std::cout << "  library reported data not read: " << lossReportedByLibrary
              << " (of which the result was complete: " << lossReportedButComplete << ")\n";

    // Multiplying by the stride estimates the full number of copies, so the bound holds for
    // sampled runs too: with a stride of 10, 200 searched copies are enough.
    EXPECT_GE(tried * stride, 2000u);
    // Indexing the map adds a missing verdict with a count of zero, so one that never occurred
    // passes.
    EXPECT_EQ(counts[Verdict::SilentlyShort], 0);
    EXPECT_EQ(counts[Verdict::ValuesChanged], 0);
    EXPECT_EQ(counts[Verdict::NotRecognised], 0);
    EXPECT_EQ(counts[Verdict::Crashed], 0);
    EXPECT_EQ(counts[Verdict::Hung], 0);
    EXPECT_EQ(counts[Verdict::Other], 0);
}

} // namespace
} // namespace varnex
