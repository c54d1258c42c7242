#pragma once
// What tells one version of a file from another without reading it: a copy
// over it, an edit or a replacement changes at least one of these.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace varnex::index {

struct FileIdentity {
    std::int64_t device = 0;
    std::int64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds since 1970
    std::int64_t changedNs = 0;  // status change time: any write or rename moves it
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file path names (a link counts as what it points to,
// as the reader opens it); nothing when it cannot be looked at.
std::optional<FileIdentity> fileIdentity(const std::string& path);

} // namespace varnex::index
