/*
 * Parses a fault description and carries it out inside the reader. The parsed fault is passed to
 * commitReaderFault with the current stage and file, and nothing happens unless both match. Some
 * kinds then return so that reading goes on, others end the process, wait forever or throw
 * std::bad_alloc.
 */
#include "reader/ReaderFault.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include <unistd.h>

namespace varnex {

std::optional<ReaderFault> parseReaderFault(const std::string& text) {
    const auto first = text.find(':');
    // In "segv:query:run.mdb" the colons are at 4 and 10, so the stage is the 5 characters from 5.
    // Later colons belong to the file name.
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const std::string kind = text.substr(0, first);
    const std::string stage = text.substr(first + 1, second - first - 1);
    // The kind and stage here are only starting values: an unknown word returns nothing, so they
    // never stand in for one.
    ReaderFault fault{ReaderFaultKind::Kill, ReaderFaultStage::Check, text.substr(second + 1)};
    if (kind == "kill")
        fault.kind = ReaderFaultKind::Kill;
    else if (kind == "segv")
        fault.kind = ReaderFaultKind::Segv;
    else if (kind == "hang")
        fault.kind = ReaderFaultKind::Hang;
    else if (kind == "garbage")
        fault.kind = ReaderFaultKind::Garbage;
    else if (kind == "memory")
        fault.kind = ReaderFaultKind::Memory;
    else if (kind == "chatter")
        fault.kind = ReaderFaultKind::Chatter;
    else if (kind == "loss")
        fault.kind = ReaderFaultKind::Loss;
    else if (kind == "shrink")
        fault.kind = ReaderFaultKind::Shrink;
    else
        return std::nullopt;
    if (stage == "check")
        fault.stage = ReaderFaultStage::Check;
    else if (stage == "query")
        fault.stage = ReaderFaultStage::Query;
    else if (stage == "rows")
        fault.stage = ReaderFaultStage::Rows;
    else
        return std::nullopt;
    return fault;
}

void commitReaderFault(const std::optional<ReaderFault>& fault, ReaderFaultStage stage,
                       const std::string& path, int socket) {
    if (!fault || fault->stage != stage)
        return;
    const auto slash = path.rfind('/');
    // Only the last component is compared, so the fault strikes a file of that name in any
    // directory.
    if (path.substr(slash == std::string::npos ? 0 : slash + 1) != fault->fileName)
        return;
    switch (fault->kind) {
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
        const char bytes[] = "\xff\xff\xff\x7fnot a frame";
        // sizeof counts the closing zero, so 16 bytes go out. If they cannot be written, the
        // process ends with status 3, without exit handlers.
        if (write(socket, bytes, sizeof bytes) < 0)
            std::_Exit(3);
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
        // Changes the file on disk itself; one shorter than 4096 bytes would be lengthened with
        // zeros.
        if (truncate(path.c_str(), 4096) != 0)
            std::_Exit(3);
        break;
    case ReaderFaultKind::Memory: {
        // Never touched, so only the address space grows, until the limit refuses.
        std::vector<void*> blocks;
        for (;;) {
            // Blocks of 64 MiB: under a limit of 1 GiB the loop ends after at most 16.
            void* block = std::malloc(64u << 20);
            if (block == nullptr) {
                // Given back before the throw, so that whatever handles the exception has memory
                // to work with.
                for (void* taken : blocks)
                    std::free(taken);
                throw std::bad_alloc();
            }
            blocks.push_back(block);
        }
    }
    }
}

} // namespace varnex
