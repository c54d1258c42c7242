#pragma once
// The about box: the program, its version and platform, thanks, where to get
// support, and the disclaimer. Modal; only OK (or Enter) closes it.

#include <QDialog>

#include <string>

namespace varnex::app {

class CoreBridge;

class FormAbout : public QDialog {
  public:
    FormAbout(CoreBridge& core, QWidget* parent);

  protected:
    void reject() override; // no cancel button and no close box: Escape does nothing
    void changeEvent(QEvent* event) override;

  private:
    void fillTexts();

    CoreBridge& core_;
};

} // namespace varnex::app
