#pragma once
// An installation loaded from a copy of a program directory (the suite
// fixture or the demo), with the survey and the search run over the same
// directory of runs, in-process.

#include "config/LoadConfiguration.h"
#include "io/Log.h"
#include "search/SearchControlEvents.h"
#include "search/StatusWindow.h"
#include "search/VarnexSearch.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/SearchRecorder.h"
#include "support/SearchState.h"
#include "support/TempDir.h"
#include "survey/SurveyRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace varnex::test {

struct SilentStatusWindow : StatusWindow {
    void show() override {}
    void setLabel(const std::string&) override {}
    void hide() override {}
};

class SurveyFixture : public ::testing::Test {
  protected:
    ~SurveyFixture() override {
        std::error_code ec;
        std::filesystem::current_path(savedCurrentDirectory_, ec); // start-up changes it
    }

    // Loads the installation of a copy of source (a folder of tests/data, or
    // an absolute path) as the program starts.
    void load(const std::filesystem::path& source) {
        installation_.copyFrom(source);
        p_ = std::make_unique<SearchState>(ui);
        p_->startup.request.ExecutablePath = "/opt/kestrum/varnex-cli";
        p_->startup.request.RequestedProgramDirectory = installation_.path().string();
        p_->log.control = &logBox_;
        LoadConfiguration(p_->startup);
        VarnexLoad(p_->failure, p_->config, p_->session);
        ASSERT_FALSE(p_->failure.ErrorFlag);
        ui.messages.clear();
    }

    std::string programDirectory() const { return installation_.path().string(); }
    Configuration& config() { return p_->config; }

    survey::SurveySettings settingsFor(const std::string& dir, bool recurse) const {
        survey::SurveySettings settings;
        settings.directory = dir;
        settings.recurse = recurse;
        return settings;
    }

    survey::SurveyResult runSurvey(const survey::SurveySettings& settings) const {
        return survey::runSurvey(p_->config, settings);
    }

    // One search for the criteria over the survey's directory, as the search
    // runs once its conditions are saved.
    SearchResult search(const SearchCriteria& criteria, const survey::SurveySettings& settings) {
        SearchSession& session = p_->session;
        session.controls.Dir1.setPath(settings.directory);
        session.controls.CheckRecurse.setChecked(settings.recurse);
        session.UseDeadtimeCorrection = settings.useDeadtimeCorrection;
        session.criteria = criteria;
        SearchRecorder recorder;
        SilentStatusWindow status;
        VarnexSearch(p_->failure, p_->config, p_->log, session, status, &recorder);
        IODumpLog(p_->log);
        logBox_.text.clear();
        return recorder.result;
    }

    RecordingUserInterface ui;

  private:
    TempDir installation_;
    std::unique_ptr<SearchState> p_;
    FakeLogControl logBox_;
    std::filesystem::path savedCurrentDirectory_ = std::filesystem::current_path();
};

} // namespace varnex::test
