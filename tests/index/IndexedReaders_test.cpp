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

class IndexedReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runs_.copyFrom(fs::path(VARNEX_DEMO_DIR) / "UserData");
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(runs_.path()))
            if (entry.is_regular_file() &&
                equalsCaseInsensitive(entry.path().extension().string(), ".mdb"))
                paths.push_back(entry.path().string());
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths)
            files_.push_back(path);
        choice_ = {true, (cache_.path() / "index.sqlite").string()};
    }

    // Every file's answer as its bytes on the wire, and how many the index gave.
    std::vector<std::string> answers(ReaderRequestKind kind, const index::IndexChoice& choice,
                                     std::size_t* fromIndex = nullptr) {
        const index::WalkedTree walk{runs_.path().string(), true, {}};
        IndexedReaders readers(
            choice, walk, {}, kind, demoCriteria(), files_, [] {}, nullptr,
            [](const std::string& text) { ADD_FAILURE() << text; });
        std::vector<std::string> all;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            std::optional<ReaderAnswer> answer = readers.take(i);
            EXPECT_TRUE(answer);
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
        fs::remove(choice_.file);
        const std::vector<std::string> read = answers(kind, {});
        std::size_t fromIndex = 99;
        EXPECT_EQ(answers(kind, choice_, &fromIndex), read);
        EXPECT_EQ(fromIndex, 0u);
        EXPECT_EQ(answers(kind, choice_, &fromIndex), read);
        EXPECT_EQ(fromIndex, files_.size());

        // The same bytes again, under a new inode: read again.
        const std::string changed(files_[3]);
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
        const std::string name = database.substr(0, database.rfind('.')) + ".ldb";
        fd_ = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x10000001;
        lock.l_len = 1;
        held_ = fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    ~HeldLockFile() {
        if (fd_ >= 0)
            close(fd_);
    }
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

TEST_F(IndexedReadersTest, ADatabaseInUseIsNeverAnsweredFromTheIndex) {
    answers(ReaderRequestKind::Criteria, choice_);
    const HeldLockFile lock{std::string(files_[5])};
    ASSERT_TRUE(lock.held());
    const std::vector<std::string> read = answers(ReaderRequestKind::Criteria, {});
    std::size_t fromIndex = 0;
    EXPECT_EQ(answers(ReaderRequestKind::Criteria, choice_, &fromIndex), read);
    EXPECT_EQ(fromIndex, files_.size() - 1);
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
            update.bind(2, index::entryChecksum(
                               {path, id, rules, select.integer(6), select.integer(7), answer}));
            update.bind(3, path);
            update.step();
        }
    }
    std::size_t fromIndex = 99;
    answers(ReaderRequestKind::EveryStandard, choice_, &fromIndex);
    EXPECT_EQ(fromIndex, 0u);
    answers(ReaderRequestKind::EveryStandard, choice_, &fromIndex);
    EXPECT_EQ(fromIndex, files_.size());
}

} // namespace
} // namespace varnex::test
