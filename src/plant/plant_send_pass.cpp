/*
 * Sends queued tests one at a time. Run connects the server and walks the outbox's queued paths.
 * For each path, SendOne takes the entry, reads the test file again and writes the row and the
 * bytes in one transaction through WriteTest. The outbox entry is removed only after COMMIT, so a
 * test whose pass fails or is cut off before then stays queued for the next pass. waitReason_
 * holds the latest reason a test was left waiting; it is reported when no server failure was
 * recorded.
 */
#include "plant/plant_send_pass.h"

#include <QFile>
#include <QSqlQuery>
#include <optional>

#include "plant/plant_schema.h"

namespace plant {

namespace {

// Reads the whole file. An open error or a read error gives nullopt instead of a partial array, so
// a short read is never sent as the test's bytes.
std::optional<QByteArray> FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

}  // namespace

PlantSendPass::PlantSendPass(std::string indexPath, PlantSettings settings, PlantSendHooks hooks)
    : outbox_(std::move(indexPath)), server_(std::move(settings)), hooks_(std::move(hooks)) {}

PlantPassResult PlantSendPass::SendPendingOnce(const std::string& indexPath,
                                               const PlantSettings& settings,
                                               const PlantSendHooks& hooks) {
  PlantSendPass pass(indexPath, settings, hooks);
  return pass.Run();
}

PlantPassResult PlantSendPass::Run() {
  PlantPassResult result;
  // Cleared on each pass, so a reason from an earlier pass is not reported once it no longer
  // holds.
  waitReason_.clear();
  std::vector<std::string> paths = outbox_.QueuedPaths();
  if (!server_.Connect()) {
    result.state = server_.Failure().state;
    result.error = server_.Failure().reason;
    result.queued = outbox_.Count();
    return result;
  }
  for (const std::string& path : paths) {
    // A stop is checked only between tests, so a test whose transaction has begun finishes or
    // fails before the pass ends.
    if (hooks_.stopRequested && hooks_.stopRequested()) break;
    Outcome outcome = SendOne(path);
    // CutOff sets no state or error: the hook already dropped the connection, and the test stays
    // queued.
    if (outcome == Outcome::CutOff) break;
    if (outcome == Outcome::ServerFailed) {
      result.state = server_.Failure().state;
      result.error = server_.Failure().reason;
      break;
    }
    if (outcome == Outcome::Sent) {
      ++result.sent;
      if (hooks_.progress) hooks_.progress(result.sent, outbox_.Count());
    }
  }
  result.queued = outbox_.Count();
  // Errors are chosen in this order: a server failure, then the last waiting test's reason, then
  // the outbox's own last error. For example, one unreadable file with no server failure gives
  // "cannot read <path>".
  if (result.error.empty()) result.error = waitReason_;
  if (result.error.empty()) result.error = outbox_.LastError();
  return result;
}

PlantSendPass::Outcome PlantSendPass::SendOne(const std::string& path) {
  // When Take finds no entry, the path counts as neither sent nor waiting.
  std::optional<QueuedTest> test = outbox_.Take(path);
  if (!test) return Outcome::Dropped;
  if (!test->values) {  // the row left the index: nothing to send
    outbox_.Done(path, test->revision);
    return Outcome::Dropped;
  }
  std::optional<QByteArray> bytes = FileBytes(path);
  if (!bytes) {  // a share that is away: the test waits for it
    waitReason_ = "cannot read " + path;
    return Outcome::Waiting;
  }
  QSqlDatabase db = server_.Database();
  if (!db.transaction()) {
    server_.Fail(db.lastError());
    return Outcome::ServerFailed;
  }
  QSqlError error;
  if (!WriteTest(*test, *bytes, error)) {
    db.rollback();
    // After the rollback, a "SELECT 1" tells a statement the server rejected apart from a
    // connection that has died.
    if (server_.Answers()) {  // this test's data, not the server: the others go on
      waitReason_ = "the server refused " + path;
      return Outcome::Waiting;
    }
    server_.Fail(error);
    return Outcome::ServerFailed;
  }
  // The connection is dropped with the transaction still open, so the server rolls it back and the
  // outbox keeps the test.
  if (hooks_.beforeCommit && !hooks_.beforeCommit(path)) {
    server_.Drop();
    return Outcome::CutOff;
  }
  if (!db.commit()) {
    server_.Fail(db.lastError());
    return Outcome::ServerFailed;
  }
  // Here the row is committed but the outbox entry is kept, so the next pass sends the test again,
  // and the upsert on (station, path) overwrites the same row.
  if (hooks_.afterCommit && !hooks_.afterCommit(path)) {
    server_.Drop();
    return Outcome::CutOff;
  }
  outbox_.Done(path, test->revision);
  return Outcome::Sent;
}

// Upserts the row with the file's bytes, under the server's name for this login; `error` tells
// what failed.
bool PlantSendPass::WriteTest(const QueuedTest& test, const QByteArray& fileBytes,
                              QSqlError& error) {
  // The bind order must match UpsertTestStatement's placeholders: path, then each ValueColumns
  // value, then the file bytes.
  QSqlQuery q(server_.Database());
  q.prepare(PlantSchema::UpsertTestStatement());
  q.addBindValue(QString::fromStdString(test.path));
  for (const QVariant& v : *test.values) q.addBindValue(v);
  q.addBindValue(fileBytes);
  if (q.exec()) return true;
  error = q.lastError();
  return false;
}

}  // namespace plant
