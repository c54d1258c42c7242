#pragma once
// Finding candidate run databases: every file below a directory whose name
// matches a wildcard pattern. Nothing here opens or reads a file.
//
// Walk order: depth first, a directory before its sub-directories; in each
// directory first its own matching files, then each sub-directory's whole
// result; entries in case-insensitive name order. Names match the pattern
// without regard to case ("*.mdb" finds "RUN.MDB"). Hidden files and
// directories are included. A directory that cannot be opened or listed
// contributes nothing, without a message; the walk lists it with the reason
// for the front ends to tell after the search. Symbolic links are followed, but a directory
// already walked (reached again through a link) is not walked again, so a
// link loop ends; or, on request, left out altogether (the walk stays on the
// tree as it lies, the directory it starts from aside).

#include "platform/PathList.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnex {

struct FailureReporter;

// What the walk does with a symbolic link below the directory it starts from.
enum class SymbolicLinks {
    Follow,  // a link counts as what it points to
    LeaveOut // a link is neither walked nor matched
};

// At most this many files are collected by one search.
inline constexpr std::int32_t DirectorySearchCapacity = 1'000'000;

// A directory of the walk that could not be opened or listed.
struct UnreadableDirectory {
    std::string path;
    std::string reason; // as the system words it: "Permission denied"
};

// The state of one walk, passed by reference down the whole walk.
struct DirectorySearchParameters {
    bool Recurse = false;
    SymbolicLinks Links = SymbolicLinks::Follow;
    std::string Path;    // the directory being listed (overwritten as the walk descends)
    std::string Pattern; // wildcard pattern: '*' any run, '?' one character
    std::int32_t Capacity = DirectorySearchCapacity;
    bool Full = false; // set once Capacity files were collected and one more matched
    // Directories already walked, by device and inode.
    std::set<std::pair<std::uint64_t, std::uint64_t>> Visited;
    std::vector<UnreadableDirectory> Unreadable; // in walk order
};

// One entry of a directory listing: its name is a piece of the listing's
// text, so a directory of many thousands of entries costs a few bytes more
// than its names.
struct DirectoryEntry {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool isDirectory = false; // a directory, or a symbolic link to one
};

struct DirectoryListing {
    std::string names; // every name, one after the other
    std::vector<DirectoryEntry> entries;
    std::string_view name(const DirectoryEntry& entry) const {
        return std::string_view(names).substr(entry.offset, entry.length);
    }
};

// Fills files with the full paths of the matching files ("<dir>/<name>");
// files[0] is file 1 and the count is files.size().
// More matches than DirectorySearchCapacity: a critical message titled
// "DirectoryGetFileInformation", the walk stops and ErrorFlag is left set.
// unreadable, when given, receives the directories that could not be read.
void DirectorySearch(FailureReporter& failure, const std::string& pattern, const std::string& path,
                     bool recurse, PathList& files, SymbolicLinks links = SymbolicLinks::Follow,
                     std::vector<UnreadableDirectory>* unreadable = nullptr);

// Appends the matches of the directory in parameters.Path and, when Recurse
// is set, of everything below it. Each directory is listed once.
void DirectorySearchForFilesArray(FailureReporter& failure, DirectorySearchParameters& parameters,
                                  PathList& files);

// Appends the matches of listing, that of the one directory in
// parameters.Path, without descending.
void DirectoryGetFileInformation(FailureReporter& failure, DirectorySearchParameters& parameters,
                                 const DirectoryListing& listing, PathList& files);

// The path with one trailing '/' ("" becomes "/").
std::string DirectoryQualifyPath(const std::string& path);

// Wildcard match of a whole name, without regard to letter case.
bool DirectoryNameMatches(const std::string& name, const std::string& pattern);

} // namespace varnex
