#include "rundb/MdbFile.h"

#include "platform/EscapedText.h"
#include "platform/Files.h"
#include "platform/LongPaths.h"
#include "platform/RuntimeFailure.h"
#include "rundb/ColumnDefinitions.h"
#include "rundb/DatabaseDamage.h"
#include "rundb/LittleEndian.h"
#include "rundb/LockFileNames.h"
#include "rundb/TablePages.h"
#include "rundb/TableRow.h"

// libmdb's header needs these first when compiled as C++.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

struct MdbEntryHolder {
    MdbCatalogEntry entry{};
};

namespace {

// Jet marks every user of a shared database by locking one byte of this
// range of the ".ldb" lock file beside it; a lock file in which none of them
// is locked was left behind by a program that ended without removing it.
constexpr off_t UserLockFirst = 0x10000001;
constexpr off_t UserLockLast = 0x100000FF;

// The table catalog of every Jet database starts on this page.
constexpr unsigned long CatalogPage = 2;

MdbHandle* handle(void* mdb) {
    return static_cast<MdbHandle*>(mdb);
}

std::string errnoText(int error) {
    return std::strerror(error);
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

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string lockFileName(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".ldb";
}

bool userLockHeld(const MdbFile& file, int dirFd, const char* name) {
    struct stat status {};
    if (fstatat(dirFd, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
        return false; // gone meanwhile, or not a lock file at all
    const int fd = openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return false;
        file.fail(": its lock file " + escapedName(name) +
                  " cannot be checked: " + errnoText(error));
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = UserLockFirst;
    lock.l_len = UserLockLast - UserLockFirst + 1;
    const int result = fcntl(fd, F_OFD_GETLK, &lock);
    const int error = errno;
    close(fd);
    if (result != 0)
        file.fail(": its lock file " + escapedName(name) +
                  " cannot be checked: " + errnoText(error));
    return lock.l_type != F_UNLCK;
}

// Refuses the file when a program holds it open through its lock file (any
// letter case). Lock files are only looked at, never created or changed.
void refuseWhenInUse(const MdbFile& file) {
    const std::string wanted = lockFileName(file.path());
    const std::string dir = directoryOf(file.path());
    const int dirFd = openAnyLength(dir, O_RDONLY | O_DIRECTORY | O_NONBLOCK);
    const auto candidates = dirFd >= 0 ? lockFilesNamed(dirFd, wanted) : std::nullopt;
    if (!candidates) {
        // The directory cannot be listed: look for the usual spelling only.
        const int pathFd = dirFd >= 0 ? dirFd : openAnyLength(dir, O_PATH | O_DIRECTORY);
        const bool held = pathFd >= 0 && userLockHeld(file, pathFd, wanted.c_str());
        if (pathFd >= 0)
            close(pathFd);
        if (held)
            file.fail(" is in use by another program");
        return;
    }
    bool held = false;
    try {
        for (const std::string& name : *candidates)
            held = held || userLockHeld(file, dirFd, name.c_str());
    } catch (...) {
        close(dirFd);
        throw;
    }
    close(dirFd);
    if (held)
        file.fail(" is in use by another program");
}

} // namespace

// ---------------------------------------------------------------- MdbFile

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

// ---------------------------------------------------------------- MdbTable

namespace {

MdbTableDef* tableDef(void* table) {
    return static_cast<MdbTableDef*>(table);
}

MdbColumn* columnOf(void* table, int column) {
    return static_cast<MdbColumn*>(g_ptr_array_index(tableDef(table)->columns, column));
}

} // namespace

MdbTable::MdbTable(const MdbFile& file, void* mdb, const std::string& name, unsigned long page)
    : file_(file), name_(name), entry_(std::make_unique<MdbEntryHolder>()) {
    MdbCatalogEntry& entry = entry_->entry;
    entry.mdb = handle(mdb);
    std::snprintf(entry.object_name, sizeof entry.object_name, "%s", name.c_str());
    entry.object_type = MDB_TABLE;
    entry.table_pg = page;
    MdbTableDef* def = mdb_read_table(&entry);
    if (def == nullptr)
        file.damaged(name, "its definition cannot be read");
    // A usage map the library cannot follow makes it read through a null
    // pointer or past the map, or skip pages without a word: it is checked
    // here, with every page it names.
    TablePages pages =
        CheckTablePages(file.pageFile(static_cast<std::uint32_t>(entry.mdb->fmt->pg_size)),
                        def->usage_map, def->map_sz, static_cast<std::uint32_t>(page));
    if (!pages.damage.empty()) {
        mdb_free_tabledef(def);
        file.damaged(name, pages.damage);
    }
    pages_ = std::move(pages.pages);
    if (mdb_read_columns(def) == nullptr) {
        mdb_free_tabledef(def);
        file.damaged(name, "its definition cannot be read");
    }
    if (const std::string damage =
            ColumnDefinitionDamage(*def, static_cast<int>(entry.mdb->fmt->pg_size));
        !damage.empty()) {
        mdb_free_tabledef(def);
        file.damaged(name, damage);
    }
    row_ = std::make_unique<TableRow>(def);
    recordedRows_ = def->num_rows;
    table_ = def;
}

MdbTable::~MdbTable() {
    mdb_free_tabledef(tableDef(table_));
}

int MdbTable::columnCount() const {
    return static_cast<int>(tableDef(table_)->columns->len);
}

std::optional<int> MdbTable::column(const std::string& name) const {
    const MdbTableDef* def = tableDef(table_);
    for (guint i = 0; i < def->columns->len; ++i)
        if (equalsCaseInsensitive(columnOf(table_, static_cast<int>(i))->name, name))
            return static_cast<int>(i);
    return std::nullopt;
}

bool MdbTable::isText(int column) const {
    const int type = columnOf(table_, column)->col_type;
    return type == MDB_TEXT || type == MDB_MEMO;
}

bool MdbTable::isNumber(int column) const {
    switch (columnOf(table_, column)->col_type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return true;
    default:
        return false;
    }
}

bool MdbTable::isSingle(int column) const {
    return columnOf(table_, column)->col_type == MDB_FLOAT;
}

// The library finds a table's next data page by testing its usage map bit
// by bit from the current page on, reading the map page again each time, and
// after the last page it tests the rest of the map: most of a scan's cost on
// small tables. The pages are known and checked already, so the scan moves
// along them itself.
bool MdbTable::moveToPageWithRows() {
    MdbHandle* mdb = tableDef(table_)->entry->mdb;
    while (rowOnPage_ >= rowsOnPage_) {
        if (nextPage_ == pages_.size())
            return false;
        const std::uint32_t page = pages_[nextPage_++];
        if (mdb_read_pg(mdb, page) != mdb->fmt->pg_size)
            file_.damaged(name_, "page " + std::to_string(page) + " cannot be read");
        rowsOnPage_ = static_cast<unsigned>(mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset));
        rowOnPage_ = 0;
    }
    return true;
}

// Each row is taken apart by the library's row reader; its fetch around it
// would also bind every column of the row, for values read from the fields.
bool MdbTable::next() {
    if (ended_)
        return false;
    MdbHandle* mdb = tableDef(table_)->entry->mdb;
    constexpr int DeletedRow = 0x4000;
    constexpr int RowOffsetBits = 0x1FFF;
    while (moveToPageWithRows()) {
        rowNumber_ = rowOnPage_++;
        int start = 0;
        std::size_t size = 0;
        if (mdb_find_row(mdb, static_cast<int>(rowNumber_), &start, &size) != 0)
            rowDamaged("cannot be found");
        if ((start & DeletedRow) != 0) // a deleted row may have no bytes left
            continue;
        if (size == 0)
            rowDamaged("cannot be read");
        row_->locate(start & RowOffsetBits, size);
        ++readRows_;
        return true;
    }
    ended_ = true;
    if (readRows_ != recordedRows_)
        file_.damaged(name_, std::to_string(recordedRows_) + " rows recorded, " +
                                 std::to_string(readRows_) + " readable");
    return false;
}

void MdbTable::rowDamaged(const std::string& what) const {
    file_.damaged(name_, "row " + std::to_string(rowNumber_) + " of page " +
                             std::to_string(pages_[nextPage_ - 1]) + " " + what);
}

RowValue MdbTable::value(int column) const {
    if (!row_->takeApart())
        rowDamaged("cannot be read");
    return row_->value(column);
}

void MdbTable::valueUnreadable(const char* column) const {
    file_.damaged(name_, "a value of " + std::string(column) + " cannot be read");
}

std::optional<double> MdbTable::number(int column) const {
    return decodedNumber(column, value(column));
}

std::optional<double> MdbTable::quickNumber(int column) const {
    if (const auto fixed = row_->fixedValue(column))
        return decodedNumber(column, *fixed);
    return number(column);
}

// Fixed-size values are decoded from the page directly: the library's own
// text conversion depends on the locale and is slow.
std::optional<double> MdbTable::decodedNumber(int column, const RowValue& value) const {
    const int type = row_->type(column);
    if (type == MDB_BOOL) // kept in the null mask: set means Yes (-1)
        return value.isNull ? 0.0 : -1.0;
    const int length = value.length;
    if (length == 0)
        return std::nullopt;
    const int start = value.start;
    // Read for every row: the check is inline, the failure out of the way.
    auto expect = [&](int size) __attribute__((always_inline)) {
        if (length != size || start < 0 || start + size > row_->pageSize()) [[unlikely]]
            valueUnreadable(columnOf(table_, column)->name);
    };
    const unsigned char* page = row_->page();
    switch (type) {
    case MDB_BYTE:
        expect(1);
        return page[start];
    case MDB_INT:
        expect(2);
        return std::bit_cast<std::int16_t>(littleEndian<std::uint16_t>(page + start));
    case MDB_LONGINT:
        expect(4);
        return std::bit_cast<std::int32_t>(littleEndian<std::uint32_t>(page + start));
    case MDB_MONEY: {
        expect(8);
        const auto raw = std::bit_cast<std::int64_t>(littleEndian<std::uint64_t>(page + start));
        return static_cast<double>(raw) / 10000.0;
    }
    case MDB_FLOAT:
        expect(4);
        return std::bit_cast<float>(littleEndian<std::uint32_t>(page + start));
    case MDB_DOUBLE:
    case MDB_DATETIME:
        expect(8);
        return std::bit_cast<double>(littleEndian<std::uint64_t>(page + start));
    default:
        file_.fail(": field " + name_ + "." + columnOf(table_, column)->name + " is not a number");
    }
}

std::optional<std::string> MdbTable::text(int column) const {
    const MdbColumn* col = columnOf(table_, column);
    if (!isText(column))
        file_.fail(": field " + name_ + "." + col->name + " is not text");
    MdbHandle* mdb = tableDef(table_)->entry->mdb;
    const RowValue text = value(column);
    const int length = text.length;
    if (length == 0) // the library reports an empty text like a NULL
        return std::nullopt;
    const int start = text.start;
    if (start < 0 || start + length > mdb->fmt->pg_size)
        file_.damaged(name_, "a value of " + std::string(col->name) + " cannot be read");
    char* value = mdb_col_to_string(mdb, mdb->pg_buf, start, col->col_type, length);
    std::string result = value != nullptr ? value : "";
    g_free(value);
    return result;
}

} // namespace varnex
