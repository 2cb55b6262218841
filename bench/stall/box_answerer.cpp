#include "stall/box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace stall {
namespace {

// Long enough that a box is really up before it goes, short beside any action.
constexpr int kLookMs = 100;

}  // namespace

BoxAnswerer::BoxAnswerer() {
  timer_.setInterval(kLookMs);
  QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { Look(); });
  timer_.start();
}

std::vector<std::string> BoxAnswerer::TakeTexts() {
  std::vector<std::string> texts;
  texts.swap(texts_);
  return texts;
}

void BoxAnswerer::Look() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible()) return;
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    texts_.push_back(box->text().toStdString());
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (yes != nullptr) return yes->click();
    if (ok != nullptr) return ok->click();
  }
  dialog->accept();
}

}  // namespace stall
