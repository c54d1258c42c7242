/*
 * Makes a randomly named directory under the system's temporary directory, fills it with fixtures
 * or given text, and removes it with the object. Names passed to write() and read() are relative
 * to it, while a relative copy source is looked up in the test data.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace varnex::test {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("varnex-test-" + std::to_string(rd()));
        // False means the name exists already, so another is drawn; the destructor thus deletes
        // only a directory created here.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    // Errors go into ec, since an exception must not leave a destructor.
    std::error_code ec;
    // Tests may leave read-only copies behind; make them removable first.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // A link may point at a fixture outside this directory: leave its target alone.
        if (!it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

void TempDir::copyFrom(const fs::path& source) const {
    const fs::path from = source.is_absolute() ? source : testData(source.string());
    fs::copy(from, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Copies take over the permissions of their source, so write access is added for tests that
    // edit a read-only fixture.
    for (auto& entry : fs::recursive_directory_iterator(path_))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
    // Writing "a/b.txt" creates "a" first.
    fs::create_directories((path_ / relative).parent_path());
    std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string TempDir::read(const std::string& relative) const {
    // Binary mode keeps CRLF line ends as they are; a file that cannot be opened reads as empty
    // text.
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path testData(const std::string& relative) {
    return fs::path(VARNEX_TEST_DATA_DIR) / relative;
}

} // namespace varnex::test
