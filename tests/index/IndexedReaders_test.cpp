// The readers behind the index: a file whose entry fits is answered from the
// index, every other one is read, and the answers are those the readers give
// without the index, for the survey's request and for a search's.

#include "index/EntryChecksum.h"
#include "index/IndexedReaders.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace varnex::test {
namespace {

namespace fs = std::filesystem;
using index::IndexedReaders;

// The demo's default search: silicon's standard 14.
SearchCriteria demoCriteria() {
    SearchCriteria c;
    c.ElementSymbol = "Si";
    c.XrayLine = "ka";
    c.SpectrometerCrystal = "TAP";
    c.MotorNumber = 1;
    c.SampleType = 1;
    c.StandardNumber = 14;
    c.KeV = 15;
    return c;
}

// Works on a copy of the demo's databases, because the tests replace files and put lock files
// beside them. The index lives in a directory of its own, outside the tree that is walked.
// GoogleTest builds a new fixture for each test, so each one starts without an index.
class IndexedReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runs_.copyFrom(fs::path(VARNEX_DEMO_DIR) / "UserData");
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(runs_.path()))
            if (entry.is_regular_file() &&
                equalsCaseInsensitive(entry.path().extension().string(), ".mdb"))
                paths.push_back(entry.path().string());
        // Directory iteration has no fixed order, and the tests pair files with answers by
        // position, such as `files_[5]` with `read[5]`.
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths)
            files_.push_back(path);
        choice_ = {true, (cache_.path() / "index.sqlite").string()};
    }

    // Every file's answer as its bytes on the wire, and how many the index gave.
    std::vector<std::string> answers(ReaderRequestKind kind, const index::IndexChoice& choice,
                                     std::size_t* fromIndex = nullptr) {
        return answersOf(files_, runs_.path().string(), kind, choice, fromIndex);
    }
    static std::vector<std::string> answersOf(const PathList& files, const std::string& directory,
                                              ReaderRequestKind kind,
                                              const index::IndexChoice& choice,
                                              std::size_t* fromIndex = nullptr, unsigned jobs = 0) {
        const index::WalkedTree walk{directory, true, {}};
        ReaderPoolSettings settings;
        settings.jobs = jobs;
        // The last callback turns any text the readers report into a test failure, so trouble with
        // the index can't pass unnoticed behind correct answers.
        IndexedReaders readers(
            choice, walk, settings, kind, demoCriteria(), files, [] {}, nullptr,
            [](const std::string& text) { ADD_FAILURE() << text; });
        std::vector<std::string> all;
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::optional<ReaderAnswer> answer = readers.take(i);
            EXPECT_TRUE(answer);
            // `job` is set to one value before encoding, so that it can't make two otherwise equal
            // answers differ when their bytes are compared.
            answer->job = 0;
            all.push_back(encodeAnswer(*answer));
        }
        if (fromIndex)
            *fromIndex = readers.answeredFromIndex();
        return all;
    }

    TempDir runs_;
    TempDir cache_;
    PathList files_;
    index::IndexChoice choice_;
};

TEST_F(IndexedReadersTest, ReadsOnlyWhatIsNewOrChangedAndAnswersAsTheReaders) {
    for (const ReaderRequestKind kind :
         {ReaderRequestKind::EveryStandard, ReaderRequestKind::Criteria}) {
        SCOPED_TRACE(kind == ReaderRequestKind::Criteria ? "search" : "survey");
        // Starts each request kind without an index; otherwise the second round would find the
        // entries of the first and its count of 0 would fail.
        fs::remove(choice_.file);
        const std::vector<std::string> read = answers(kind, {});
        // Starts at a value that the next check doesn't expect, so a count that was never written
        // can't pass for 0.
        std::size_t fromIndex = 99;
        EXPECT_EQ(answers(kind, choice_, &fromIndex), read);
        EXPECT_EQ(fromIndex, 0u);
        EXPECT_EQ(answers(kind, choice_, &fromIndex), read);
        EXPECT_EQ(fromIndex, files_.size());

        // The same bytes again, under a new inode: read again.
        const std::string changed(files_[3]);
        // Copying and then renaming gives the name a new inode with the same content. The answers
        // stay equal while one file fewer comes from the index, and the pass after that finds the
        // renewed entry.
        fs::copy_file(changed, changed + ".copy");
        fs::rename(changed + ".copy", changed);
        EXPECT_EQ(answers(kind, choice_, &fromIndex), read);
        EXPECT_EQ(fromIndex, files_.size() - 1);
        EXPECT_EQ(answers(kind, choice_, &fromIndex), read);
        EXPECT_EQ(fromIndex, files_.size());
    }
}

// Jet's mark of a user: a lock on one byte of the ".ldb" file beside the database.
class HeldLockFile {
  public:
    explicit HeldLockFile(const std::string& database) {
        // Swaps the extension, so "run.mdb" is locked through "run.ldb" in the same directory.
        const std::string name = database.substr(0, database.rfind('.')) + ".ldb";
        fd_ = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // The zeroed fields matter: open file description locks require `l_pid` to be 0.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // A lock may cover bytes past the end of the file, so the new, empty file needs no
        // content.
        lock.l_start = 0x10000001;
        lock.l_len = 1;
        // An open file description lock conflicts with other descriptors of this same process too.
        // An ordinary `fcntl` lock belongs to the process, so a reader inside the test would not
        // see it as foreign. The call doesn't wait: if the byte is already locked, `held_` stays
        // false.
        held_ = fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    // Closing the descriptor releases the lock. The ".ldb" file itself stays on disk.
    ~HeldLockFile() {
        if (fd_ >= 0)
            close(fd_);
    }
    // A copy would close the same descriptor a second time.
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

TEST_F(IndexedReadersTest, ADatabaseInUseIsNeverAnsweredFromTheIndex) {
    // Fills the index before the lock is taken, so that an entry which still fits exists and only
    // the lock can keep it from being used.
    answers(ReaderRequestKind::Criteria, choice_);
    const HeldLockFile lock{std::string(files_[5])};
    ASSERT_TRUE(lock.held());
    const std::vector<std::string> read = answers(ReaderRequestKind::Criteria, {});
    std::size_t fromIndex = 0;
    EXPECT_EQ(answers(ReaderRequestKind::Criteria, choice_, &fromIndex), read);
    EXPECT_EQ(fromIndex, files_.size() - 1);
    // The first four bytes of an encoded answer come off before `decodeReply` gets the rest.
    std::optional<ReaderReply> inUse = decodeReply(read[5].substr(4));
    ASSERT_TRUE(inUse);
    EXPECT_NE(inUse->answer.message.find("in use"), std::string::npos) << inUse->answer.message;
}

TEST_F(IndexedReadersTest, EntriesOfOtherReadingRulesAreReadAgain) {
    answers(ReaderRequestKind::EveryStandard, choice_);
    {
        // As an index of other reading rules holds them, checksums and all.
        index::SqliteConnection db(choice_.file, 1000);
        auto select = db.prepare("SELECT path, device, inode, size, modified_ns, changed_ns, "
                                 "run_database, row_count, answer FROM entry");
        auto update = db.prepare("UPDATE entry SET rules = ?1, checksum = ?2 WHERE path = ?3");
        const std::int64_t rules = index::IndexReadingRules + 1;
        while (select.step()) {
            const std::string path = select.text(0);
            const index::FileIdentity id{select.integer(1), select.integer(2), select.integer(3),
                                         select.integer(4), select.integer(5)};
            const std::string answer = select.blob(8);
            update.reset();
            update.bind(1, rules);
            // The checksum is worked out again with the changed rules number. With the old one the
            // entry would also fail its checksum, and the test couldn't tell which of the two made
            // the file be read again. SQLite needs the `reset()` above before new values can be
            // bound.
            update.bind(2, index::entryChecksum(
                               {path, id, rules, select.integer(6), select.integer(7), answer}));
            update.bind(3, path);
            update.step();
        }
    }
    std::size_t fromIndex = 99;
    // This pass reads all files and replaces the entries, which is why the next one gets all
    // answers from the index.
    answers(ReaderRequestKind::EveryStandard, choice_, &fromIndex);
    EXPECT_EQ(fromIndex, 0u);
    answers(ReaderRequestKind::EveryStandard, choice_, &fromIndex);
    EXPECT_EQ(fromIndex, files_.size());
}

// An archive of many files is looked up in parts, each on a thread of its
// own: every part answers as the readers do, a database in use in the last
// part is read, and so is one replaced in the middle.
TEST_F(IndexedReadersTest, AManyFileArchiveIsLookedUpInPartsAsTheReadersAnswer) {
    constexpr std::size_t kLinks = 1100;
    constexpr std::size_t kPerDirectory = 110;
    constexpr unsigned kJobs = 3;
    const std::vector<std::string> searched = answers(ReaderRequestKind::Criteria, {});
    const std::vector<std::string> everyStandard = answers(ReaderRequestKind::EveryStandard, {});

    TempDir archive;
    PathList links;
    // 1100 links at 110 per directory fill d0 to d9; link 550, for example, is d5/run-1550.mdb.
    // The numbers 1000 to 2099 all have four digits, so the order by name is the order of `i`. The
    // links go round the demo's files, so link `i` has the content of `files_[i % files_.size()]`.
    for (std::size_t i = 0; i < kLinks; ++i) {
        const fs::path dir = archive.path() / ("d" + std::to_string(i / kPerDirectory));
        fs::create_directories(dir);
        const fs::path link = dir / ("run-" + std::to_string(1000 + i) + ".mdb");
        fs::create_hard_link(std::string(files_[i % files_.size()]), link);
        links.push_back(link.string());
    }
    {
        auto index = index::RunIndex::open(choice_.file,
                                           [](const std::string& text) { ADD_FAILURE() << text; });
        ASSERT_TRUE(index);
        // Runs only after all links exist, because each new hard link moves the change time of its
        // inode and would outdate an identity taken earlier. What is stored are the answers for
        // every standard, so the search below must get its own answers out of them.
        for (std::size_t i = 0; i < kLinks; ++i) {
            const std::string path(links[i]);
            std::optional<ReaderReply> kept =
                decodeReply(everyStandard[i % files_.size()].substr(4));
            ASSERT_TRUE(kept);
            index->store(path, *index::fileIdentity(path), kept->answer);
        }
    }
    const std::size_t replaced = kLinks / 2;
    const std::size_t inUse = kLinks - 7;
    const std::string replacedPath(links[replaced]);
    // Comes after the storing, so the entry of link 550 no longer fits its file.
    fs::copy_file(replacedPath, replacedPath + ".copy");
    fs::rename(replacedPath + ".copy", replacedPath);
    const HeldLockFile lock{std::string(links[inUse])};
    ASSERT_TRUE(lock.held());

    std::size_t fromIndex = 0;
    const std::vector<std::string> got = answersOf(
        links, archive.path().string(), ReaderRequestKind::Criteria, choice_, &fromIndex, kJobs);
    // Replacing one name unlinks it, which moves its inode's change time:
    // every other name of that inode is read again too.
    std::size_t sharingTheInode = 0;
    // Counts the replaced link as well. With 50 files, for example, 22 links share the inode, and
    // 1100 - 1 - 22 = 1077 answers come from the index. The sum holds only while the link in use
    // isn't among them, that is, while the number of files doesn't divide 1093 - 550 = 543.
    for (std::size_t i = 0; i < kLinks; ++i)
        sharingTheInode += i % files_.size() == replaced % files_.size() ? 1 : 0;
    EXPECT_EQ(fromIndex, kLinks - 1 - sharingTheInode);
    const PathList refused{links[inUse]};
    // The expected answer for the link in use is read without the index while the lock is still
    // held. The replaced link needs no such exception, as its bytes are unchanged.
    const std::vector<std::string> inUseAnswer =
        answersOf(refused, archive.path().string(), ReaderRequestKind::Criteria, {});
    for (std::size_t i = 0; i < kLinks; ++i)
        EXPECT_EQ(got[i], i == inUse ? inUseAnswer[0] : searched[i % files_.size()]) << i;
}

} // namespace
} // namespace varnex::test
