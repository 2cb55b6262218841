// km4400-signature: a part's signature reference made from saved good tests, written in its
// text form, for a station whose test history is not at hand or for trying the live envelope.
//
// Usage: km4400-signature OUTPUT TEST-FILE... (at least 10 tests of one part and full scale)
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "history/signature_curve.h"
#include "history/signature_error.h"
#include "history/signature_reference.h"
#include "history/signature_text.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw history::SignatureError(path + " cannot be read.");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "Usage: km4400-signature OUTPUT TEST-FILE...\n"
                 "Makes the signature reference of the tests' part from at least "
              << history::SignatureReference::kMinimumTests << " good tests.\n";
    return 2;
  }
  try {
    std::vector<history::SignatureCurve> curves;
    for (int i = 2; i < argc; ++i)
      curves.push_back(history::CurveOfText(argv[i], ReadAll(argv[i])));
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const history::SignatureReference reference =
        history::SignatureReference::Make(curves, now.count());
    std::ofstream out(argv[1], std::ios::binary);
    out << history::SignatureText(reference);
    if (!out.flush()) throw history::SignatureError(std::string(argv[1]) + " cannot be written.");
    std::cout << "Reference of part " << reference.PartNumber() << " from " << curves.size()
              << " tests written to " << argv[1] << "\n";
  } catch (const history::SignatureError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
