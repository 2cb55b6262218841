/*
 * Tests the file selection window of a started program rig. They cover its drive, folder and file
 * lists, how clicked names become full paths in selectedFiles on OK or Refresh, and that Cancel
 * changes nothing. They also cover a folder listing read on a background worker, folders that
 * vanish, and leak folders that must be created. The fixture writes two tests, a hidden file and
 * an "old" subfolder into the leak folder, opens the window, refreshes and drains the background
 * steps, so every test starts with filled lists. Listings reach the window only through
 * BackgroundStep, so each test that opens or refreshes a folder calls Listed before it reads the
 * lists.
 */
#include <gtest/gtest.h>

#include "records_rig.h"

namespace records_test {
namespace {

class FileSelection : public testing::Test {
 protected:
  FileSelection() : rig({.start = true}), form(rig.program->loadForm) {
    // The ".hidden" file is not among the listed files in
    // OpensOnTheLeakFolderListingItsOrdinaryFiles.
    for (const char* name : {"1208A1.1", "1208A1.2", ".hidden"}) WriteWhole(rig.Leak() / name, "x");
    fs::create_directories(rig.Leak() / "old");
    WriteWhole(rig.Leak() / "old" / "1107B.1", "x");
    rig.program->mainForm.OpenFile.Click();
    // Refresh reads the folder as it is now, since the window's lists show only what the last
    // refresh found.
    form.RefreshFile.Click();  // the lists show what was there when last refreshed
    Listed();
  }

  // The folder's listing, read on the worker, taken at the steps between events.
  void Listed() {
    // Listed keeps stepping until BackgroundStep returns false, meaning no listing is left to hand
    // over.
    while (rig.program->BackgroundStep()) {
    }
  }

  // The name is found by its text and asserted to be listed, then clicked by its index. Each click
  // adds the name to List1.
  void ClickFile(const std::string& name) {
    const auto& items = form.File1.Items();
    auto found = std::find(items.begin(), items.end(), name);
    ASSERT_NE(found, items.end()) << name;
    form.File1.Click(static_cast<int>(found - items.begin()));
  }
  // A slot nothing was confirmed into reads as "".
  std::string Selected(int i) const {
    return rig.program->selectedFiles[static_cast<std::size_t>(i)];
  }
  std::string InLeak(const std::string& name) const { return (rig.Leak() / name).string(); }

  ProgramRig rig;
  records::LoadForm& form;
};

TEST_F(FileSelection, OpensOnTheLeakFolderListingItsOrdinaryFiles) {
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.Dir1.Path(), rig.Leak().string());
  EXPECT_EQ(form.Dir1.Folders(), std::vector<std::string>{"old"});
  EXPECT_EQ(form.File1.Items(), (std::vector<std::string>{"1208A1.1", "1208A1.2"}));
  EXPECT_EQ(form.Drive1.Selected(), (rig.Root() / "home").string());
}

// Reports and exports left among the tests of older folders are no tests to pick; any other
// file still is.
TEST_F(FileSelection, ReportsAndExportsAmongTheTestsAreNotOffered) {
  // .pdf, .PDF, .csv and .part files are left out. The similar .pdfx and an ordinary .txt file are
  // still offered.
  for (const char* name : {"1208A1.2.pdf", "1208A1.2.csv", "1208A1.1.PDF", "1208A1.4.part",
                           "notes.txt", "1208A1.pdfx"})
    WriteWhole(rig.Leak() / name, "x");
  form.RefreshFile.Click();
  Listed();
  EXPECT_EQ(form.File1.Items(),
            (std::vector<std::string>{"1208A1.1", "1208A1.2", "1208A1.pdfx", "notes.txt"}));
}

TEST_F(FileSelection, OkTurnsTheListIntoFullNamesAndARemovedNameStaysRemoved) {
  ClickFile("1208A1.1");
  ClickFile("1208A1.2");
  // Clicking a name twice gives two entries, kept in the order clicked.
  ClickFile("1208A1.1");
  form.OKButton.Click();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(Selected(0), InLeak("1208A1.1"));
  EXPECT_EQ(Selected(1), InLeak("1208A1.2"));
  EXPECT_EQ(Selected(2), InLeak("1208A1.1"));
  EXPECT_EQ(rig.files->CurrentDir(), rig.Leak().string());

  rig.program->mainForm.OpenFile.Click();
  // Double-clicking entry 1 removes 1208A1.2. The OK that follows clears slot 2, because only two
  // names are left.
  form.List1.DblClick(1);
  form.List1.DblClick(-1);  // nothing selected: nothing removed
  EXPECT_EQ(form.List1.Items(), (std::vector<std::string>{"1208A1.1", "1208A1.1"}));
  form.OKButton.Click();
  EXPECT_EQ(Selected(1), InLeak("1208A1.1"));
  EXPECT_EQ(Selected(2), "");
}

TEST_F(FileSelection, NamesTakeTheFolderOpenAtConfirmation) {
  ClickFile("1208A1.1");
  form.Dir1.Open((rig.Leak() / "old").string());
  Listed();
  EXPECT_EQ(form.File1.Items(), std::vector<std::string>{"1107B.1"});
  ClickFile("1107B.1");
  // Refresh confirms the names under the folder now open, which is old, and keeps the window
  // shown.
  form.RefreshFile.Click();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(Selected(0), (rig.Leak() / "old" / "1208A1.1").string());
  EXPECT_EQ(Selected(1), (rig.Leak() / "old" / "1107B.1").string());

  form.Dir1.Open("/");
  EXPECT_EQ(rig.program->loadForm.Dir1.Path(), "/");
  form.OKButton.Click();
  // At the root "/", joining the name gives "/1208A1.1".
  EXPECT_EQ(Selected(0), "/1208A1.1");  // no doubled separator at a root
}

TEST_F(FileSelection, CancelChangesNothingButKeepsTheList) {
  ClickFile("1208A1.1");
  form.OKButton.Click();
  rig.program->mainForm.OpenFile.Click();
  Listed();
  ClickFile("1208A1.2");
  // A typed path followed by Cancel must leave the current folder unchanged.
  form.SelectedPath.SetText((rig.Root() / "elsewhere").string());
  form.CancelButton.Click();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(Selected(0), InLeak("1208A1.1"));
  EXPECT_EQ(Selected(1), "");
  EXPECT_EQ(rig.files->CurrentDir(), rig.Leak().string());
  // The list keeps both names: 1208A1.1 from the earlier OK and 1208A1.2 clicked since.
  EXPECT_EQ(form.List1.ListCount(), 2);
}

TEST_F(FileSelection, OnlyTheFirst513NamesAreConfirmed) {
  // Slots 0 to 512 are filled. Clicks 514 and 515 are not stored, and no SelectedFiles(513) value
  // exists.
  for (int i = 0; i < 515; ++i) ClickFile("1208A1.2");
  form.OKButton.Click();
  EXPECT_EQ(Selected(512), InLeak("1208A1.2"));
  EXPECT_EQ(rig.program->Values().Get("SelectedFiles(513)"), std::nullopt);
}

// A leak folder may hold years of tests: it is read off the event loop. Another folder's lists
// empty at once, so none of the names of the folder left shows under the new one; the same
// folder read again keeps its lists until the new listing comes; the folder opened last wins.
TEST_F(FileSelection, AFolderIsReadBetweenEventsAndTheLastOneOpenedWins) {
  WriteWhole(rig.Leak() / "1208A1.3", "x");
  form.RefreshFile.Click();
  // Right after Refresh the lists still show the old listing, with work pending. 1208A1.3 appears
  // only once Listed takes the new listing.
  EXPECT_EQ(form.File1.Items(), (std::vector<std::string>{"1208A1.1", "1208A1.2"}));
  EXPECT_TRUE(rig.program->HasBackgroundWork());
  Listed();
  EXPECT_EQ(form.File1.Items(), (std::vector<std::string>{"1208A1.1", "1208A1.2", "1208A1.3"}));

  form.Dir1.Open((rig.Leak() / "old").string());
  // Opening another folder empties both lists at once, before any listing arrives.
  EXPECT_TRUE(form.File1.Items().empty());
  EXPECT_TRUE(form.Dir1.Folders().empty());
  // The leak folder is opened while old's listing may still be pending. Only the leak listing,
  // opened last, is shown.
  form.Dir1.Open(rig.Leak().string());
  Listed();
  EXPECT_FALSE(rig.program->HasBackgroundWork());
  EXPECT_EQ(form.File1.ListCount(), 3);
  EXPECT_EQ(form.Dir1.Folders(), std::vector<std::string>{"old"});
}

TEST_F(FileSelection, AFolderDeletedWhileShownIsSaidAtRefreshAndItsParentShown) {
  form.Dir1.Open((rig.Leak() / "old").string());
  Listed();
  fs::remove_all(rig.Leak() / "old");
  // The refresh of the deleted folder gives one message naming both folders, and the parent is
  // listed instead.
  form.RefreshFile.Click();
  Listed();
  ASSERT_EQ(rig.dialogs.Messages().size(), 1u);
  EXPECT_EQ(rig.dialogs.Messages()[0], "The folder " + (rig.Leak() / "old").string() +
                                           " is no longer there; " + rig.Leak().string() +
                                           " is shown instead.");
  EXPECT_EQ(form.Dir1.Path(), rig.Leak().string());
  EXPECT_EQ(form.File1.Items(), (std::vector<std::string>{"1208A1.1", "1208A1.2"}));
}

TEST_F(FileSelection, AMissingLeakFolderIsCreatedOnRequestOrTheRootUsed) {
  std::string wanted = (rig.Root() / "home" / "Leak2").string();
  form.SelectedPath.SetText((rig.Root() / "nowhere").string());
  // The queued answer is typed into the Path Not Found prompt. The folder is made, becomes the
  // current folder and the window closes.
  rig.dialogs.QueueAnswer(wanted);
  form.OKButton.Click();
  ASSERT_EQ(rig.dialogs.Prompts().size(), 1u);
  EXPECT_EQ(rig.dialogs.Prompts()[0].title, "Path Not Found");
  EXPECT_EQ(rig.dialogs.Prompts()[0].prompt,
            "Path " + (rig.Root() / "nowhere").string() + " not found. Enter new path to create");
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_EQ(rig.files->CurrentDir(), wanted);
  EXPECT_EQ(form.SelectedPath.Text(), wanted);
  EXPECT_FALSE(form.Visible());

  form.SelectedPath.SetText((rig.Root() / "nowhere").string());
  // When the prompt is cancelled, the home folder under the root is used for the current folder,
  // the path box and the folder list.
  rig.dialogs.QueueCancel();
  form.RefreshFile.Click();
  EXPECT_EQ(rig.files->CurrentDir(), (rig.Root() / "home").string());
  EXPECT_EQ(form.SelectedPath.Text(), (rig.Root() / "home").string());
  EXPECT_EQ(form.Dir1.Path(), (rig.Root() / "home").string());

  // A folder that cannot be made (its parent is missing): said, and the root used.
  form.SelectedPath.SetText((rig.Root() / "nowhere").string());
  // The parent "no" does not exist, so the folder cannot be made. One message is shown and home
  // stays current.
  rig.dialogs.QueueAnswer((rig.Root() / "no" / "such").string());
  form.OKButton.Click();
  ASSERT_EQ(rig.dialogs.Messages().size(), 1u);
  EXPECT_EQ(rig.files->CurrentDir(), (rig.Root() / "home").string());
}

}  // namespace
}  // namespace records_test
