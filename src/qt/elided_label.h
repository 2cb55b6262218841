#pragma once

#include <QLabel>
#include <QString>

namespace qtui {

// A one-line label that never cuts its text at the start: a text too long for the room it is
// given loses its middle, so both the subject at its start and the reason at its end stay in
// sight, and the whole text is its tool tip. It asks for the whole text's width but takes less
// when the row is full.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent);

  void SetWholeText(const QString& text);
  const QString& WholeText() const { return whole_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString whole_;
};

}  // namespace qtui
