#pragma once
// The drive list Drive1 (file-system roots and mounted volumes) and the
// directory list Dir1 (the chosen directory's ancestors and sub-directories)
// shown over the core's directory list.

#include "app/ControlMirror.h"

#include <QComboBox>
#include <QListWidget>

namespace varnex {
class DirectoryList;
class UserInterface;
} // namespace varnex

namespace varnex::app {

class DirectoryListView : public QListWidget {
  public:
    DirectoryListView(DirectoryList& control, HandlerRunner run, QWidget* parent);
    // Shows the control's directory again (after its path changed).
    void refresh();

  private:
    DirectoryList& control_;
    HandlerRunner run_;
};

class DriveListView : public QComboBox {
  public:
    // Choosing a volume makes it the directory list's path; a volume that
    // cannot be read is told and the list goes back to the volume of the
    // directory list's path.
    DriveListView(DirectoryList& directory, UserInterface& ui, HandlerRunner run, QWidget* parent);
    // The volumes listed (their root paths); the mounted ones by default.
    void setVolumes(const QStringList& roots);
    // Shows the volume that holds the directory list's path.
    void followDirectory();

  private:
    void chosen(int index);

    DirectoryList& directory_;
    UserInterface& ui_;
    HandlerRunner run_;
};

} // namespace varnex::app
