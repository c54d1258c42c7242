/*
 * Shows one core DirectoryList through two widgets: a list of ancestors and sub-directories, and a
 * box of volumes. A user's choice goes through the HandlerRunner to setPath() on the control, and
 * the widgets then redraw from the path the control holds, not from what was clicked. The
 * control's onUpdate and onChange carry its changes back, the latter also moving the process's
 * current directory.
 */
#include "app/DirectoryViews.h"

#include "platform/UserInterface.h"
#include "search/SearchControls.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

#include <filesystem>

namespace varnex::app {

namespace {

// The directory list's change and click make its path the process's current directory.
void makeCurrent(const DirectoryList& list) {
    // current_path() throws a filesystem_error when the directory cannot be entered, and the click
    // handler calls this inside run_.
    std::filesystem::current_path(list.path());
}

QStringList mountedRoots() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    roots.sort();
    return roots;
}

// Why a volume's root cannot serve as the directory list's path, or empty.
QString unreadableReason(const QString& root) {
    const QFileInfo info(root);
    if (!info.exists())
        return QStringLiteral("Path not found");
    if (!info.isDir())
        return QStringLiteral("Not a directory");
    // A directory needs read permission to be listed and execute permission to be entered, so
    // lacking either one rules it out.
    if (!info.isReadable() || !info.isExecutable())
        return QStringLiteral("Permission denied");
    return {};
}

} // namespace

DirectoryListView::DirectoryListView(DirectoryList& control, HandlerRunner run, QWidget* parent)
    : QListWidget(parent), control_(control), run_(std::move(run)) {
    setObjectName(QStringLiteral("Dir1"));
    setUniformItemSizes(true);
    // onUpdate holds one handler. An owner that assigns another, as FormMain does, must call
    // refresh() from it.
    control_.onUpdate = [this] { refresh(); };
    control_.onChange = [this] { makeCurrent(control_); };
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The path is copied out before setPath() runs, because a refresh() in between clears the
        // list and deletes the item.
        const std::string path = item->data(Qt::UserRole).toString().toStdString();
        run_([&] { control_.setPath(path); });
    });
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem*) { run_([&] { makeCurrent(control_); }); });
    refresh();
}

void DirectoryListView::refresh() {
    clear();
    const QString path = QString::fromStdString(control_.path());
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The ancestors from the root down to the directory itself, each indented one more.
    QStringList chain;
    // Walks upwards and prepends, so /data/runs yields "/", "/data", "/data/runs". It stops at the
    // root or where cdUp() fails.
    for (QDir dir(path);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    qsizetype depth = 0;
    for (const QString& ancestor : chain) {
        // The root has no file name, so its whole path is shown instead.
        const QString name = QDir(ancestor).isRoot() ? ancestor : QFileInfo(ancestor).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, ancestor);
        ++depth;
    }
    // The last row is still the directory itself here, as the children are added afterwards. They
    // share the next depth: below /data/runs that is 3, or six spaces.
    setCurrentRow(count() - 1);
    const QStringList children =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children) {
        auto* item =
            new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + child, this);
        item->setData(Qt::UserRole, QDir(path).filePath(child));
    }
}

DriveListView::DriveListView(DirectoryList& directory, UserInterface& ui, HandlerRunner run,
                             QWidget* parent)
    : QComboBox(parent), directory_(directory), ui_(ui), run_(std::move(run)) {
    setObjectName(QStringLiteral("Drive1"));
    setVolumes(mountedRoots());
    connect(this, &QComboBox::activated, this, [this](int index) { chosen(index); });
}

void DriveListView::setVolumes(const QStringList& roots) {
    const QSignalBlocker block(this);
    clear();
    for (const QString& root : roots)
        addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), root, root);
    followDirectory();
}

void DriveListView::followDirectory() {
    const QString path = QString::fromStdString(directory_.path());
    // The longest root that holds the path wins: for /media/usb/runs, "/media/usb" beats "/". The
    // added slash keeps /media/usb from claiming /media/usb2, and "/" is tested by itself because
    // "//" would match nothing. With no match the index stays -1 and the box shows no volume.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        const bool holds =
            path == root || root == QStringLiteral("/") || path.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker block(this);
    setCurrentIndex(best);
}

void DriveListView::chosen(int index) {
    const QString root = itemData(index).toString();
    if (const QString reason = unreadableReason(root); !reason.isEmpty()) {
        ui_.showMessage(MessageIcon::Warning,
                        "Drive " + root.toStdString() + " cannot be read: " + reason.toStdString(),
                        "Drive1");
        // The box already displays the refused volume, so it is set back from the unchanged path.
        followDirectory();
        return;
    }
    const QString current = QString::fromStdString(directory_.path());
    if (current == root || current.startsWith(root + QLatin1Char('/')))
        return; // the volume's current directory is already shown
    run_([&] { directory_.setPath(root.toStdString()); });
    // Reads the path back from the control, so the box shows the volume really held even if
    // setPath() did not take the root.
    followDirectory();
}

} // namespace varnex::app
