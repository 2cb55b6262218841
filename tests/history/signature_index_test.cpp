// Signature references kept in the station's index, and each test checked against its part's
// reference as it is indexed.
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <fstream>

#include "core/platform/local_file_system.h"
#include "history/index_scan.h"
#include "history/signature_files.h"
#include "history/test_index.h"

namespace history {
namespace {

// Each test works in its own temporary folder, removed with the fixture.
class SignatureIndexTest : public ::testing::Test {
 protected:
  std::string In(const std::string& name) const {
    return QDir(folder_.path()).filePath(QString::fromStdString(name)).toStdString();
  }
  // Files go under "leak", which the test must create first: the stream does not make folders.
  void Store(const std::string& name, const std::string& text) {
    std::ofstream(In("leak/" + name), std::ios::binary) << text;
  }
  // Rows are keyed by file name. AllRows is iterated as a temporary vector, so each row can be
  // moved into the map.
  std::map<std::string, TestIndexRow> Rows(const TestIndex& index) {
    std::map<std::string, TestIndexRow> rows;
    for (TestIndexRow& row : index.AllRows()) rows[FileNameOf(row.path)] = std::move(row);
    return rows;
  }

  QTemporaryDir folder_;
};

TEST_F(SignatureIndexTest, KeepsReferencesAndChecksAcrossOpeningsAndAnOlderIndexOpens) {
  const std::string file = In("index.sqlite");
  TestIndexRow row;
  row.path = "/leak/1208A1.1";
  row.partNumber = 12;
  {
    TestIndex index(file);
    ASSERT_TRUE(index.Record(row));
  }
  {  // an index of the layout before references: no table for them
    // A separate named connection drops both reference tables, leaving a file as the layout before
    // references had it.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
    db.setDatabaseName(QString::fromStdString(file));
    ASSERT_TRUE(db.open());
    QSqlQuery drop(db);
    ASSERT_TRUE(drop.exec("DROP TABLE signatures"));
    ASSERT_TRUE(drop.exec("DROP TABLE signature_checks"));
  }
  // The connection is removed only after its QSqlDatabase object has left scope; Qt warns when a
  // connection is still in use.
  QSqlDatabase::removeDatabase("older");
  {
    // Opening must succeed on the older file, keep its rows and start with no references.
    TestIndex index(file);
    ASSERT_TRUE(index.Opened()) << index.LastError();
    EXPECT_EQ(index.AllRows(), std::vector<TestIndexRow>{row});  // its rows stay
    EXPECT_TRUE(index.References().empty());
    ASSERT_TRUE(index.KeepReference({12, 1000, "first"}));
    ASSERT_TRUE(index.KeepReference({12, 2000, "newer"}));  // replaces the part's
    ASSERT_TRUE(index.KeepReference({7, 1500, "of part 7"}));
    row.signature = "outside: fill 0.50 s, 9.0 sd";
    row.signatureSummary = "Outside the signature: ...";
    row.outsideSignature = true;
    // Record also stores the row's three check fields.
    ASSERT_TRUE(index.Record(row));
  }
  TestIndex index(file);
  // Part 7's reference comes first though it was kept after part 12's, and part 12's is the newer
  // one.
  EXPECT_EQ(index.References(),
            (std::vector<KeptReference>{{7, 1500, "of part 7"}, {12, 2000, "newer"}}));
  EXPECT_EQ(index.RowOf(row.path), row);
  EXPECT_EQ(index.PathsOfPart(12), std::vector<std::string>{row.path});

  TestIndexRow within = row;
  within.signature = "within";
  within.signatureSummary = "Within the signature.";
  within.outsideSignature = false;
  // RecordChecks rewrites the check fields of rows already recorded.
  ASSERT_TRUE(index.RecordChecks({within}));
  EXPECT_EQ(index.AllRows(), std::vector<TestIndexRow>{within});
  // Empty check fields mark the row as unchecked. Removing the reference afterwards must leave the
  // row exactly as RecordChecks left it.
  within.signature.clear();  // no reference any more: no check
  within.signatureSummary.clear();
  ASSERT_TRUE(index.RecordChecks({within}));
  ASSERT_TRUE(index.RemoveReference(12));
  EXPECT_EQ(index.AllRows(), std::vector<TestIndexRow>{within});
  EXPECT_FALSE(index.ReferenceOf(12));
}

TEST_F(SignatureIndexTest, TheScanChecksEachTestOfAPartWithAReference) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("leak"));
  Store("1208A1.11", SignatureFileText(11));
  Store("1208A1.12", SignatureFileText(12, true));
  Store("1208A1.13", SignatureFileText(3, false, 7));  // a part without a reference
  Store("1208A1.14", SignatureFileText(4, false, 9));  // a part whose reference is damaged
  Store("1208A1.15", "not a test file");
  TestIndex index(In("index.sqlite"));
  ASSERT_TRUE(index.KeepReference(GoodReference(1000)));
  // The part line of this text is not a number, so this reference cannot be read and part 9's test
  // stays unchecked.
  ASSERT_TRUE(index.KeepReference({9, 1000, "KM4400 signature reference 1\npart nine\n"}));
  core::LocalFileSystem files(folder_.path().toStdString(), folder_.path().toStdString());
  IndexScan scan(index, files);
  scan.Start({In("leak")});
  // Step is called until it returns false, when the scan has finished.
  while (scan.Step(2)) {
  }
  // Neither the unreadable reference nor the non-test file may show up as a scan error.
  ASSERT_EQ(scan.LastError(), "");
  std::map<std::string, TestIndexRow> rows = Rows(index);
  EXPECT_EQ(rows["1208A1.11"].signature, "within");
  EXPECT_EQ(rows["1208A1.11"].signatureSummary, "Within the signature.");
  EXPECT_FALSE(rows["1208A1.11"].outsideSignature);
  EXPECT_EQ(rows["1208A1.12"].signature.rfind("outside: fill ", 0), 0u)
      << rows["1208A1.12"].signature;
  EXPECT_EQ(rows["1208A1.12"].signatureSummary.rfind(
                "Outside the signature: first left it in the fill", 0),
            0u)
      << rows["1208A1.12"].signatureSummary;
  EXPECT_TRUE(rows["1208A1.12"].outsideSignature);
  // Tests of a part with no usable reference, and files that are not tests, get no check fields.
  for (const char* unchecked : {"1208A1.13", "1208A1.14", "1208A1.15"}) {
    EXPECT_EQ(rows[unchecked].signature, "") << unchecked;
    EXPECT_FALSE(rows[unchecked].outsideSignature) << unchecked;
  }
}

}  // namespace
}  // namespace history
