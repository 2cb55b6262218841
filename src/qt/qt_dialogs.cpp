#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace qtui {
namespace {

constexpr int kLongestPromptWidth = 560;
constexpr int kLongestUnbrokenRun = 40;

// The text with a zero-width space in every run of more than kLongestUnbrokenRun characters
// without a blank, so that a label can wrap it.
QString Breakable(const QString& text) {
  QString out;
  int run = 0;
  for (QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestUnbrokenRun) {
      out += QChar(0x200B);
      run = 1;
    }
    out += c;
  }
  return out;
}

}  // namespace

void QtDialogs::MessageBox(const std::string& text) {
  if (closed_) return;
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title_), Breakable(QString::fromStdString(text)),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultAnswer) {
  if (closed_) return {};
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setLabelText(Breakable(QString::fromStdString(prompt)));
  dialog.setTextValue(QString::fromStdString(defaultAnswer));
  // A long test series makes a prompt of one long word: it wraps within a width the screen
  // holds, so that OK and Cancel stay in reach.
  if (auto* label = dialog.findChild<QLabel*>()) {
    label->setWordWrap(true);
    label->setMaximumWidth(kLongestPromptWidth);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

bool QtDialogs::AskYesNo(const std::string& question, const std::string& title) {
  if (closed_) return false;
  QMessageBox box(QMessageBox::Question, QString::fromStdString(title),
                  QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace qtui
