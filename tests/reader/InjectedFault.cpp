/*
 * Turns a text of the form kind:stage:file name into a fault and commits it when the reader
 * reaches that stage with that file. Parsing yields nothing for text it can't read. Some faults
 * end or block the process, while others print a line or cut the file and let the reader go on.
 */
#include "reader/InjectedFault.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace varnex::test {

namespace {

template <typename Value> struct Named {
    std::string_view name;
    Value value;
};

constexpr std::array<Named<ReaderFaultKind>, 8> Kinds{{
    {"kill", ReaderFaultKind::Kill},
    {"segv", ReaderFaultKind::Segv},
    {"hang", ReaderFaultKind::Hang},
    {"garbage", ReaderFaultKind::Garbage},
    {"memory", ReaderFaultKind::Memory},
    {"chatter", ReaderFaultKind::Chatter},
    {"loss", ReaderFaultKind::Loss},
    {"shrink", ReaderFaultKind::Shrink},
}};
constexpr std::array<Named<ReaderStage>, 3> Stages{{
    {"check", ReaderStage::Check},
    {"query", ReaderStage::Query},
    {"rows", ReaderStage::Rows},
}};

template <typename Value, std::size_t N>
std::optional<Value> named(const std::array<Named<Value>, N>& table, std::string_view name) {
    for (const auto& entry : table)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

} // namespace

// Only the first two colons separate, so a file name may hold more: kill:rows:a:b.mdb names the
// file a:b.mdb.
std::optional<ReaderFault> parseReaderFault(const std::string& text) {
    const auto first = text.find(':');
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const auto kind = named(Kinds, std::string_view(text).substr(0, first));
    // For hang:query:x.mdb the colons are at 4 and 10, so the stage is the 5 characters from
    // position 5.
    const auto stage = named(Stages, std::string_view(text).substr(first + 1, second - first - 1));
    if (!kind || !stage)
        return std::nullopt;
    return ReaderFault{*kind, *stage, text.substr(second + 1)};
}

void commitReaderFault(const ReaderFault& fault, ReaderStage stage, const std::string& path,
                       int socket) {
    if (fault.stage != stage)
        return;
    // Only the last part of the path is compared, exactly and with case; a path without a slash is
    // compared whole.
    const auto slash = path.rfind('/');
    if (path.substr(slash == std::string::npos ? 0 : slash + 1) != fault.fileName)
        return;
    switch (fault.kind) {
    case ReaderFaultKind::Kill:
        raise(SIGKILL);
        break;
    case ReaderFaultKind::Segv:
        raise(SIGSEGV);
        break;
    case ReaderFaultKind::Hang:
        // pause returns after a handled signal, hence the loop.
        for (;;)
            pause();
    case ReaderFaultKind::Garbage: {
        // sizeof counts the closing NUL as well, so 16 bytes are sent.
        const char bytes[] = "\xff\xff\xff\x7fnot a frame";
        if (write(socket, bytes, sizeof bytes) < 0)
            std::_Exit(3);
        // Stays alive after sending, so the other side sees the bad bytes and not a closed socket.
        for (;;)
            pause();
    }
    case ReaderFaultKind::Chatter:
        std::fputs("mdb_init() is DEPRECATED and does nothing.\n", stderr);
        break;
    case ReaderFaultKind::Loss:
        std::fputs("error: reading page 9 failed.\n", stderr);
        break;
    case ReaderFaultKind::Shrink:
        // This changes the file at path itself, so a test must name a copy it can spoil.
        if (truncate(path.c_str(), 4096) != 0)
            std::_Exit(3);
        break;
    case ReaderFaultKind::Memory: {
        // Never touched, so only the address space grows, until the limit refuses.
        std::vector<void*> blocks;
        for (;;) {
            // Takes 64 MiB at a time. Without a limit on the address space this loop would go on
            // for very long.
            void* block = std::malloc(64u << 20);
            if (block == nullptr) {
                // Gives the blocks back before throwing, so that whoever handles the exception has
                // memory to work with.
                for (void* taken : blocks)
                    std::free(taken);
                throw std::bad_alloc();
            }
            blocks.push_back(block);
        }
    }
    }
}

} // namespace varnex::test
