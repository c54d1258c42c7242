/*
 * Turns the record of how a search ended into words, as full sentences for the log and as a short
 * phrase for a header. Both share the wording of the cancellation, so their counts agree.
 */
#include "app/SearchEndNotes.h"

#include "platform/EscapedText.h"

namespace varnex::app {

namespace {

bool cancelled(const SearchReach& reach) {
    // An outcome not yet set compares unequal, so it does not count as cancelled.
    return reach.outcome == SearchOutcome::Cancelled;
}

std::string cancelledText(const SearchReach& reach) {
    return "cancelled after " + std::to_string(reach.filesFinished) + " of " +
           std::to_string(reach.files) + " files";
}

} // namespace

std::vector<std::string> searchEndNotes(const SearchReach& reach) {
    std::vector<std::string> notes;
    if (cancelled(reach))
        notes.push_back("Search " + cancelledText(reach) + ".");
    for (const UnreadableDirectory& directory : reach.unreadableDirectories)
        notes.push_back("Directory not read: " + escapedName(directory.path) + " (" +
                        directory.reason + ").");
    if (const auto& readers = reach.readers)
        notes.push_back(std::to_string(readers->working) + " of " + std::to_string(readers->asked) +
                        " database readers could be started: " + readers->reason + ".");
    return notes;
}

// The readers are left out here, since too few of them cost time but no rows. Two unread
// directories in a completed search give "incomplete: 2 directories not read".
std::string incompletenessText(const SearchReach& reach) {
    std::string text;
    if (cancelled(reach))
        text = cancelledText(reach);
    if (const std::size_t missed = reach.unreadableDirectories.size(); missed > 0)
        text += (text.empty() ? "" : "; ") + std::to_string(missed) +
                (missed == 1 ? " directory" : " directories") + " not read";
    return text.empty() ? text : "incomplete: " + text;
}

} // namespace varnex::app
