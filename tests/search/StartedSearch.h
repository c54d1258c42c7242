#pragma once
// A program started on a copy of the suite fixture, as the main window's first
// activation leaves it: configuration loaded and the search controls filled.
// The log box is a FakeLogControl; messages of the start-up are dropped.

#include "config/LoadConfiguration.h"
#include "io/Log.h"
#include "search/SearchControlEvents.h"
#include "search/StatusWindow.h"
#include "search/VarnexSave.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/SearchState.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex::test {

class StartedSearch : public ::testing::Test {
  protected:
    StartedSearch() {
        p.startup.request.ExecutablePath = "/opt/kestrum/varnex-cli";
        p.startup.request.RequestedProgramDirectory = suite.dir.path().string();
        p.log.control = &logBox;
        LoadConfiguration(p.startup);
        VarnexLoad(p.failure, p.config, p.session);
        EXPECT_FALSE(p.failure.ErrorFlag);
        EXPECT_TRUE(ui.messages.empty());
        IODumpLog(p.log);
        logBox.text.clear();
        ui.messages.clear();
    }

    // The user data directory of the copy, as the directory list shows it.
    std::string userData() const { return suite.dir.path().string() + "/UserData"; }

    SuiteDir suite;
    RecordingUserInterface ui;
    SearchState p{ui};
    FakeLogControl logBox;
    SearchControls& c = p.session.controls;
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
