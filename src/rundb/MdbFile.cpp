#include "rundb/MdbFile.h"

#include "platform/ErrnoText.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"
#include "platform/LongPaths.h"
#include "platform/RuntimeFailure.h"
#include "rundb/DatabaseDamage.h"
#include "rundb/LittleEndian.h"
#include "rundb/LockFileCheck.h"
#include "rundb/MdbTable.h"
#include "rundb/TablePages.h"

// libmdb's header needs these first when compiled as C++.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

namespace {

// The table catalog of every Jet database starts on this page.
constexpr unsigned long CatalogPage = 2;

MdbHandle* handle(void* mdb) {
    return static_cast<MdbHandle*>(mdb);
}

// libmdb reads these at open; values left by the user's shell could make it
// search other directories, change text decoding or print debug output.
void clearLibraryEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* name : {"MDBICONV", "MDB_JET3_CHARSET", "MDBOPTS", "MDBPATH"})
            unsetenv(name);
    });
}

} // namespace

MdbFile::MdbFile(const std::string& path, MdbOpenMode mode) : path_(path) {
    clearLibraryEnvironment();
    try {
        open(mode);
    } catch (...) {
        release();
        throw;
    }
}

MdbFile::~MdbFile() {
    release();
}

void MdbFile::release() {
    if (mdb_ != nullptr)
        mdb_close(handle(mdb_));
    mdb_ = nullptr;
    if (mapped_ != nullptr)
        munmap(const_cast<unsigned char*>(mapped_), static_cast<std::size_t>(size_));
    mapped_ = nullptr;
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

void MdbFile::makeExclusive() const {
    refuseWhenInUse(*this);
}

void MdbFile::fail(const std::string& text) const {
    throw RuntimeFailure(escapedName(path_) + text);
}

void MdbFile::damaged(const std::string& table, const std::string& description) const {
    throw DatabaseDamage(path_, table, description);
}

void MdbFile::open(MdbOpenMode mode) {
    // Only a regular file is ever opened: a FIFO would hang the open, a
    // device could react to it.
    struct stat named {};
    if (statAnyLength(path_, named) != 0)
        fail(" cannot be opened: " + errnoText(errno));
    if (!S_ISREG(named.st_mode))
        fail(" is not a database: it is not a regular file");
    fd_ = openAnyLength(path_, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0)
        fail(" cannot be opened: " + errnoText(errno));
    struct stat opened {};
    if (fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != named.st_ino ||
        opened.st_dev != named.st_dev)
        fail(" is not a database: it is not a regular file");
    size_ = opened.st_size;
    modified_ = opened.st_mtim;

    checkHeader();
    if (mode == MdbOpenMode::Exclusive)
        refuseWhenInUse(*this);
    openInLibrary();
}

void MdbFile::openInLibrary() {
    // Mapped, the library reads each page from memory; given a file, it makes
    // three system calls for every page it reads.
    void* mapped = mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (mapped != MAP_FAILED) {
        mapped_ = static_cast<const unsigned char*>(mapped);
        mdb_ = mdb_open_buffer(mapped, static_cast<std::size_t>(size_), MDB_NOFLAGS);
        // The library seeks before every page it reads, so a stream buffer
        // larger than a page only copies more: with one of a page's size,
        // glibc reads each page straight into the library's (glibc allows
        // this after the first read).
        if (mdb_ != nullptr) {
            streamBuffer_.resize(static_cast<std::size_t>(handle(mdb_)->fmt->pg_size));
            std::setvbuf(handle(mdb_)->f->stream, streamBuffer_.data(), _IOFBF,
                         streamBuffer_.size());
        }
    } else {
        // The library opens the file by name itself; handing it our
        // descriptor's name makes it read exactly the file checked above.
        std::string libraryPath = "/proc/self/fd/" + std::to_string(fd_);
        if (access(libraryPath.c_str(), R_OK) != 0)
            libraryPath = path_;
        mdb_ = mdb_open(libraryPath.c_str(), MDB_NOFLAGS);
    }
    if (mdb_ == nullptr)
        damaged("", "the database library cannot open it");
}

PageFile MdbFile::pageFile(std::uint32_t pageSize) const {
    const auto size = static_cast<std::uint64_t>(size_);
    return mapped_ != nullptr ? PageFile(mapped_, pageSize, size) : PageFile(fd_, pageSize, size);
}

// The library accepts empty and all-zero files and would then read garbage;
// a Jet file starts with its signature and holds whole pages.
void MdbFile::checkHeader() const {
    if (size_ == 0)
        fail(" is not a database: it is empty");
    unsigned char header[0x18] = {};
    const ssize_t got = pread(fd_, header, sizeof header, 0);
    if (got < 0)
        fail(" cannot be read: " + errnoText(errno));
    const char* signature = reinterpret_cast<const char*>(header + 4);
    if (got < static_cast<ssize_t>(sizeof header) ||
        (std::memcmp(signature, "Standard Jet DB", 15) != 0 &&
         std::memcmp(signature, "Standard ACE DB", 15) != 0))
        fail(" is not a database: it does not start with the Jet signature");
    const auto version = littleEndian<std::uint32_t>(header + 0x14);
    const off_t pageSize = version == MDB_VER_JET3 ? 2048 : 4096;
    if (size_ % pageSize != 0)
        damaged("",
                "its size, " + std::to_string(size_) + " bytes, is not a whole number of pages");
}

void MdbFile::checkUnchanged() const {
    struct stat now {};
    if (fstat(fd_, &now) != 0 || now.st_size != size_ || now.st_mtim.tv_sec != modified_.tv_sec ||
        now.st_mtim.tv_nsec != modified_.tv_nsec)
        fail(" changed while it was being read; nothing read from it is used");
}

// The catalog is read from the system table MSysObjects directly, once:
// the library's own catalog reader also decodes property blocks, and a
// damaged one can make it loop for ever.
void MdbFile::readCatalog() {
    if (catalog_)
        return;
    std::vector<CatalogItem> items;
    {
        MdbTable objects(*this, mdb_, "MSysObjects", CatalogPage);
        const auto id = objects.column("Id");
        const auto name = objects.column("Name");
        const auto type = objects.column("Type");
        if (!id || !name || !type || !objects.isNumber(*id) || !objects.isText(*name) ||
            !objects.isNumber(*type))
            damaged("", "its table list cannot be read");
        while (objects.next()) {
            const auto objectType = objects.number(*type);
            const auto objectId = objects.number(*id);
            if (!objectType || !objectId || (static_cast<long>(*objectType) & 0x7F) != MDB_TABLE)
                continue;
            const auto objectName = objects.text(*name);
            if (!objectName)
                continue;
            items.push_back({*objectName, static_cast<unsigned long>(static_cast<long>(*objectId) &
                                                                     0x00FFFFFF)});
        }
    }
    checkUnchanged();
    for (const CatalogItem& item : items)
        names_.push_back(item.name);
    catalog_ = std::move(items);
}

const std::vector<std::string>& MdbFile::tableNames() {
    readCatalog();
    return names_;
}

std::unique_ptr<MdbTable> MdbFile::openTable(const std::string& name) {
    readCatalog();
    for (const CatalogItem& item : *catalog_)
        if (equalsCaseInsensitive(item.name, name))
            return std::unique_ptr<MdbTable>(new MdbTable(*this, mdb_, item.name, item.page));
    return nullptr;
}

} // namespace varnex
