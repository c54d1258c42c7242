#pragma once
// A started program with an empty directory of runs to search, and the
// helpers to fill it, press Search and read what the run wrote.

#include "search/VarnexSearch.h"
#include "support/SearchRecorder.h"

#include "StartedSearch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace varnex::test {

namespace fs = std::filesystem;

inline const std::string kHeading = "DateTime              \tSym-Xray\tSpec-Xtal\t   KeV\t   Std\t"
                                    " OnCount\t    Beam\tOnCount/Beam\t  OnPeak\t  Offset";

inline RecordedMessage summary(const std::string& count) {
    return {MessageIcon::Information,
            count + " intensities matching the conditions specified were found", "VarnexSearch"};
}

// A recorder that can act when a file is reached (to make it vanish, say)
// or done with (to press Cancel, say).
struct ActingRecorder : SearchRecorder {
    void fileStarted(std::size_t index, const std::string& path) override {
        if (onFileStarted)
            onFileStarted(index, path);
    }
    void fileFinished(std::size_t index, const SearchFileResult& file) override {
        SearchRecorder::fileFinished(index, file);
        if (onFileFinished)
            onFileFinished(index);
    }
    std::function<void(std::size_t, const std::string&)> onFileStarted;
    std::function<void(std::size_t)> onFileFinished;
};

class SearchRunTest : public StartedSearch {
  protected:
    SearchRunTest() {
        fs::create_directory(runs());
        c.Dir1.setPath(runs());
    }

    std::string runs() const { return userData() + "/runs"; }
    // Copies a fixture of tests/data into the searched directory as name.
    std::string put(const std::string& name, const std::string& fixture) const {
        const std::string path = runs() + "/" + name;
        fs::copy_file(testData(fixture), path);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add);
        return path;
    }

    // Presses Search and lets the log timer tick once; returns the log's lines.
    std::vector<std::string> search() {
        CommandSearchClick(p.failure, p.config, p.log, p.session, status, &recorder);
        searchFailed = p.failure.ErrorFlag;
        IODumpLog(p.log);
        std::vector<std::string> lines;
        std::string text = logBox.text;
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) {
            lines.push_back(text.substr(0, at));
            text.erase(0, at + 2);
        }
        EXPECT_EQ(text, "") << "a line without its line end";
        return lines;
    }

    std::string label(const std::string& path, const std::string& count) const {
        return "File : " + path + " (contains " + count + " matching intensities)...";
    }

    const SearchResult& result() const { return recorder.result; }

    RecordingStatusWindow status;
    ActingRecorder recorder;
    bool searchFailed = false;
};

} // namespace varnex::test
