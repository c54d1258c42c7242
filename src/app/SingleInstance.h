#pragma once
// One running copy per user: a lock file in the user's runtime directory (or
// a private directory of the user's cache), held while the program runs and
// taken over when its holder has died or it names no holder.

#include <QString>

#include <memory>

class QLockFile;

namespace varnex {
class UserInterface;
}

namespace varnex::app {

class SingleInstance {
  public:
    // lockPath empty: "varnex.lock" in the user's runtime directory.
    explicit SingleInstance(QString lockPath = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock; when another copy holds it, says so and returns false.
    bool claim(UserInterface& ui);

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace varnex::app
