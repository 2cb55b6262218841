#pragma once

#include <string>

#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "records/folder_reader.h"
#include "records/load_form.h"
#include "records/selected_files.h"

namespace records {

// The handlers of the file selection window: browsing drives and folders, choosing files into
// List1, and confirming them into SelectedFiles while making SelectedPath the leak folder.
// A folder is read on a worker (a leak folder may hold years of tests) once the window shows;
// its subfolders and files reach the lists at the next step between events.
class LoadFormActions {
 public:
  LoadFormActions(LoadForm& form, SelectedFiles& selected, core::FileSystem& files,
                  core::Dialogs& dialogs);

  void Form_Load();
  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void List1_DblClick();
  void OKButton_Click();
  void RefreshFile_Click();
  void CancelButton_Click();

  // Takes the listing of the folder open in Dir1 once it is read; false when none is awaited.
  bool BackgroundStep();
  bool HasBackgroundWork() const { return reader_.Pending(); }

 private:
  void OpenExistingFolder();
  // The folder open in Dir1 joined with a name by the platform's separator.
  std::string FullName(const std::string& name) const;
  void Confirm();
  void RefreshLists();
  void SelectDriveOfFolder();
  void ListWhenShown();
  // `folder` made absolute against the current folder, so the worker never asks for it.
  std::string Absolute(const std::string& folder) const;

  LoadForm& form_;
  SelectedFiles& selected_;
  core::FileSystem& files_;
  core::Dialogs& dialogs_;
  bool showingDrive_ = false;  // the drive list follows Dir1 without opening the drive
  FolderReader reader_;
  std::string shownFolder_;     // the folder whose listing the lists show or await
  bool listingWanted_ = false;  // the folder is to be read when the window shows
};

}  // namespace records
