/*
 * Answers the program's dialogs as they come up. An event filter on the whole application notices
 * any dialog being shown and asks Look to run on a later turn of the event loop. A 100 ms timer
 * also calls Look, in case a box's Show was missed. Look keeps a message box's text, then clicks
 * Yes, else OK, else accepts the dialog.
 */
#include "stall/box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

namespace stall {
namespace {

constexpr int kLookMs = 100;

}  // namespace

BoxAnswerer::BoxAnswerer() {
  qApp->installEventFilter(this);
  timer_.setInterval(kLookMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
  timer_.start();
}

std::vector<std::string> BoxAnswerer::TakeTexts() {
  std::vector<std::string> texts;
  texts.swap(texts_);
  return texts;
}

// A box shown is answered once its own event loop runs.
bool BoxAnswerer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
    // The call is posted with zero delay rather than made here, so Look runs from within the
    // dialog's own nested loop, after it is visible and active, and not during its Show event.
    QTimer::singleShot(0, this, [this] { Look(); });
  }
  return QObject::eventFilter(watched, event);
}

void BoxAnswerer::Look() {
  QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible()) return;
  if (auto* box = qobject_cast<QMessageBox*>(dialog.data())) {
    texts_.push_back(box->text().toStdString());
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (yes != nullptr) return yes->click();
    if (ok != nullptr) return ok->click();
  }
  dialog->accept();
}

}  // namespace stall
