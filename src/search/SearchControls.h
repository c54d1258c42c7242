#pragma once
// The search controls of the main window as plain data with the events the
// search routines rely on. The desktop program mirrors its widgets onto these
// objects; the command line and the tests drive them directly.
//
// Event rules (those of the suite's window toolkit):
// - selecting a different list entry in code raises the combo box's click event;
// - changing a combo box's text in code raises its change event;
// - emptying a combo box's list also empties its text.

#include <functional>
#include <string>
#include <vector>

namespace varnex {

using ControlEvent = std::function<void()>;

// A drop-down combo box whose text can also be typed.
class ComboBox {
  public:
    const std::vector<std::string>& list() const { return list_; }
    const std::string& text() const { return text_; }
    int listIndex() const { return listIndex_; } // -1: no entry selected

    // Empties the list and the text (a change event when the text was not empty).
    void clear();
    void addItem(const std::string& item);
    // Selects entry index (0-based) and shows its text; a click event when the
    // selection changes. An index outside the list throws RuntimeFailure.
    void setListIndex(int index);
    // Replaces the text, as typing or code does; a change event when it differs.
    void setText(const std::string& text);

    ControlEvent onClick;
    ControlEvent onChange;
    // Raised after any change of list, text or selection, for a view that mirrors the box.
    ControlEvent onUpdate;

  private:
    void updated();

    std::vector<std::string> list_;
    std::string text_;
    int listIndex_ = -1;
};

class TextBox {
  public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    ControlEvent onUpdate;

  private:
    std::string text_;
};

class CheckBox {
  public:
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    ControlEvent onUpdate;

  private:
    bool checked_ = false;
};

// The directory list: always holds an existing directory, as an absolute path.
class DirectoryList {
  public:
    DirectoryList(); // starts at the process's current directory
    const std::string& path() const { return path_; }
    // Makes path (made absolute) the list's directory; raises the change event
    // when it differs. A path that is not an existing directory throws
    // RuntimeFailure("Path not found") and leaves the list as it was.
    void setPath(const std::string& path);
    ControlEvent onChange;
    ControlEvent onUpdate;

  private:
    std::string path_;
};

// The controls that set the conditions of a search, named as on the main window.
struct SearchControls {
    ComboBox ComboElement;
    ComboBox ComboXRay;
    ComboBox ComboMotor;
    ComboBox ComboCrystal;
    TextBox TextKeV;
    TextBox TextStandard;
    CheckBox CheckRecurse;
    CheckBox CheckUseDeadtimeCorrection;
    DirectoryList Dir1;
};

} // namespace varnex
