#include "damage/DatabaseMutations.h"

#include <array>

namespace varnex::test {

namespace {

// The first byte of every page tells its kind.
const char* kindOf(const DatabaseBytes& file, std::size_t page) {
    if (page == 0)
        return "header";
    switch (static_cast<unsigned char>(file.bytes[page * JetPageSize])) {
    case 0x01:
        return "data";
    case 0x02:
        return "table definition";
    case 0x03:
    case 0x04:
        return "index";
    case 0x05:
        return "usage map";
    default:
        return "free";
    }
}

// Where each kind of page keeps what the library relies on (Jet 4 layout),
// and a few bytes of the rows themselves.
struct Offset {
    std::size_t at;
    bool insideRow = false;
};

std::vector<Offset> structuralOffsets(const DatabaseBytes& file, std::size_t page) {
    const std::string kind = kindOf(file, page);
    if (kind == "header") {
        // Signature, version, and the encoded block that holds the key,
        // code page and creation data.
        std::vector<Offset> offsets;
        for (std::size_t at = 0; at < 0x98; at += 3)
            offsets.push_back({at});
        return offsets;
    }
    if (kind == "table definition")
        // kind, next page, length, rows, column and index counts, usage map
        // row and first data page, start of the column list
        return {{0}, {4}, {8}, {16}, {17}, {45}, {47}, {51}, {55}, {56}, {59}, {63}, {70}};
    if (kind == "usage map")
        return {{0}, {4}, {5}, {6}, {7}, {JetPageSize / 2}};
    if (kind == "data") {
        // kind, free space, owning table, row count, the first, middle and
        // last row offsets with their flags, and bytes inside the rows.
        const std::size_t base = page * JetPageSize;
        const std::size_t rows = file.int16(base + 12);
        std::vector<Offset> offsets = {{0}, {2}, {4}, {5}, {12}, {14}, {15}};
        if (rows > 1) {
            offsets.push_back({14 + 2 * (rows / 2)});
            offsets.push_back({14 + 2 * (rows - 1) + 1});
        }
        // Rows fill the page from its end: the first row ends the page.
        const std::size_t firstRow = file.int16(base + 14) & 0x1FFF;
        if (firstRow > 14 && firstRow < JetPageSize) {
            offsets.push_back({firstRow, true});
            offsets.push_back({firstRow + (JetPageSize - firstRow) / 2, true});
            offsets.push_back({JetPageSize - 1, true});
        }
        return offsets;
    }
    return {{0}, {4}, {JetPageSize / 2}};
}

constexpr std::array<unsigned char, 5> FlipMasks = {0xFF, 0x01, 0x80, 0x10, 0x7F};

} // namespace

std::vector<DatabaseMutation> MutationsOf(const DatabaseBytes& original) {
    std::vector<DatabaseMutation> list;
    const std::size_t pages = original.pageCount();
    auto pageName = [&](std::size_t page) {
        return "page " + std::to_string(page) + " (" + kindOf(original, page) + ")";
    };

    for (std::size_t keep = 1; keep < pages; ++keep)
        list.push_back({"cut at a page boundary", "cut after page " + std::to_string(keep - 1),
                        [keep](DatabaseBytes& b) { b.cutToPages(keep); }});
    for (std::size_t i = 1; i <= 12; ++i) {
        const std::size_t size =
            (i * pages / 13) * JetPageSize + std::array<std::size_t, 4>{1, 100, 2048, 4095}[i % 4];
        list.push_back({"cut inside a page", "cut to " + std::to_string(size) + " bytes",
                        [size](DatabaseBytes& b) { b.bytes.resize(size); }});
    }

    for (std::size_t page = 0; page < pages; ++page)
        list.push_back({"page zeroed", pageName(page) + " zeroed",
                        [page](DatabaseBytes& b) { b.zeroPage(page); }});

    // Each page over the next one, and over one further away.
    for (std::size_t page = 1; page < pages; ++page) {
        std::vector<std::size_t> targets;
        if (page + 1 < pages)
            targets.push_back(page + 1);
        const std::size_t far = (page * 7 + 3) % pages;
        if (far != page && far != page + 1)
            targets.push_back(far);
        for (const std::size_t target : targets)
            list.push_back({"page copied over another",
                            pageName(page) + " copied over " + pageName(target),
                            [page, target](DatabaseBytes& b) { b.copyPage(page, target); }});
    }

    std::size_t flips = 0;
    for (std::size_t page = 0; page < pages; ++page)
        for (const Offset& offset : structuralOffsets(original, page)) {
            const unsigned char mask = FlipMasks[flips++ % FlipMasks.size()];
            const std::size_t at = page * JetPageSize + offset.at;
            list.push_back({offset.insideRow ? "byte changed inside a row"
                                             : "byte changed in the page's structure",
                            pageName(page) + " byte " + std::to_string(offset.at) + " xor " +
                                std::to_string(mask),
                            [at, mask](DatabaseBytes& b) {
                                b.bytes[at] = static_cast<char>(b.bytes[at] ^ mask);
                            },
                            offset.insideRow});
        }
    return list;
}

} // namespace varnex::test
