#pragma once

#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

namespace stall {

// Answers the program's boxes as an operator would, as soon as each is up: a prompt with what
// it proposes, a question with Yes, a message with OK. The messages are kept, as they may say
// that something went wrong.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer();

  // The texts of the boxes answered since the last call.
  std::vector<std::string> TakeTexts();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Look();

  QTimer timer_;  // in case a box came up unseen
  std::vector<std::string> texts_;
};

}  // namespace stall
