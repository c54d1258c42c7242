#pragma once
// A program directory holding the suite's KESTRUM.INI (with the files it
// names), and a Program pointing at it. Tests edit the INI text, then run
// InitINI and look at the settings, the messages and the log.

#include "config/ini/InitINI.h"
#include "support/RecordingUserInterface.h"
#include "support/StartupState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace varnex::test {

class IniSuite : public ::testing::Test {
  protected:
    IniSuite() {
        for (const char* name : {"KESTRUM.INI", "ROUND25.WMF", "THIN4X1.WMF"})
            std::filesystem::copy_file(testData(std::string("suite/") + name), dir.path() / name);
        std::filesystem::create_directory(dir.path() / "UserData");
        p.config.files.ProgramDirectory = dir.dirWithSlash();
        p.config.files.MainINIFile = p.config.files.ProgramDirectory + "KESTRUM.INI";
        ini = original_ = dir.read("KESTRUM.INI");
    }

    // Back to the suite's file and a fresh start, for the next case of a table.
    void restart() {
        ini = original_;
        ui.messages.clear();
        ui.ended = false;
        p.failure.ErrorFlag = false;
        p.config.settings = Settings{};
        p.log.PendingLogText.clear();
    }

    // Gives key its value in section: the line goes right below the section
    // header, where it wins over any later line of the same key.
    void set(const std::string& section, const std::string& key, const std::string& value) {
        const std::string header = "[" + section + "]\r\n";
        const std::size_t at = ini.find(header);
        ASSERT_NE(at, std::string::npos) << header;
        ini.insert(at + header.size(), key + "=" + value + "\r\n");
    }

    // Removes every line of key (any section).
    void remove(const std::string& key) {
        const std::string line = "\n" + key + "=";
        for (std::size_t at = ini.find(line); at != std::string::npos; at = ini.find(line))
            ini.erase(at + 1, ini.find('\n', at + 1) - at);
    }

    // Writes the INI text and runs InitINI; false when the program ended.
    bool run() {
        dir.write("KESTRUM.INI", ini);
        try {
            InitINI(p.startup);
            return true;
        } catch (const ProgramEnded&) {
            return false;
        }
    }

    const std::string& path() const { return p.config.files.MainINIFile; }

    RecordedMessage warning(const std::string& message) const {
        return {MessageIcon::Warning, message + path(), "InitINI"};
    }

    TempDir dir;
    RecordingUserInterface ui;
    test::StartupState p{ui};
    std::string ini;

  private:
    std::string original_;
};

} // namespace varnex::test
