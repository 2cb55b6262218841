#pragma once

#include <QLineEdit>
#include <QString>

namespace qtui {

// A read-only line for what the program says (the notice line). A text longer than the line
// loses its middle, never its start, and the whole text is the tool tip. While the operator
// works in the line (it has the focus) it holds the whole text, to select and copy.
class ElidedLineEdit : public QLineEdit {
 public:
  explicit ElidedLineEdit(QWidget* parent);

  void SetWholeText(const QString& text);
  const QString& WholeText() const { return whole_; }
  // The room the text has, in pixels.
  int TextRoom() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Show();

  QString whole_;
};

}  // namespace qtui
