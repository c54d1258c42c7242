#pragma once
// A program started on a copy of the suite fixture, as the main window's first
// activation leaves it: configuration loaded and the search controls filled.
// The log box is a FakeLogControl; messages of the start-up are dropped.

#include "config/InitData.h"
#include "config/InitFiles.h"
#include "config/InitINI.h"
#include "io/Log.h"
#include "search/SearchCriteriaRoutines.h"
#include "search/StatusWindow.h"
#include "state/Program.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex::test {

class StartedSearch : public ::testing::Test {
  protected:
    StartedSearch() {
        p.files.ExecutablePath = "/opt/kestrum/varnex-cli";
        p.files.RequestedProgramDirectory = suite.dir.path().string();
        p.log.control = &logBox;
        for (void (*step)(Program&) : {InitFiles, InitINI, InitData, VarnexLoad}) {
            step(p);
            EXPECT_FALSE(p.ErrorFlag);
        }
        EXPECT_TRUE(ui.messages.empty());
        IODumpLog(p);
        logBox.text.clear();
        ui.messages.clear();
    }

    // The user data directory of the copy, as the directory list shows it.
    std::string userData() const { return suite.dir.path().string() + "/UserData"; }

    SuiteDir suite;
    RecordingUserInterface ui;
    Program p{ui};
    FakeLogControl logBox;
    SearchControls& c = p.controls;
};

// A status window that remembers what the search did with it.
struct RecordingStatusWindow : StatusWindow {
    void show() override {
        events.push_back("show");
        visible = true;
    }
    void setLabel(const std::string& text) override { labels.push_back(text); }
    void hide() override {
        events.push_back("hide");
        visible = false;
    }
    std::vector<std::string> events;
    std::vector<std::string> labels;
    bool visible = false;
};

} // namespace varnex::test
