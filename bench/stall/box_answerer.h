#pragma once

#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

namespace stall {

// Answers the program's boxes as an operator would, a moment after each opens: a prompt
// with what it proposes, a question with Yes, a message with OK. The messages are kept, as
// they may say that something went wrong.
class BoxAnswerer {
 public:
  BoxAnswerer();

  // The texts of the boxes answered since the last call.
  std::vector<std::string> TakeTexts();

 private:
  void Look();

  QObject context_;
  QTimer timer_;
  std::vector<std::string> texts_;
};

}  // namespace stall
