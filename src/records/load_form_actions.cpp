#include "records/load_form_actions.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "records/leak_folder.h"

namespace records {
namespace {

// How long a step between events waits for the worker: short beside the 50 ms a turn of the
// event loop may take, long enough not to spin while a large folder is read.
constexpr std::chrono::milliseconds kListingWait{5};

}  // namespace

LoadFormActions::LoadFormActions(LoadForm& form, SelectedFiles& selected, core::FileSystem& files,
                                 core::Dialogs& dialogs)
    : form_(form), selected_(selected), files_(files), dialogs_(dialogs), reader_(files) {
  form_.SetLoadAction([this] { Form_Load(); });
  form_.Drive1.OnChange([this] { Drive1_Change(); });
  form_.Dir1.OnChange([this] { Dir1_Change(); });
  form_.File1.OnClick([this] { File1_Click(); });
  form_.List1.OnDblClick([this] { List1_DblClick(); });
  form_.OKButton.OnClick([this] { OKButton_Click(); });
  form_.RefreshFile.OnClick([this] { RefreshFile_Click(); });
  form_.CancelButton.OnClick([this] { CancelButton_Click(); });
  form_.Observe([this] { ListWhenShown(); });
}

void LoadFormActions::Form_Load() { RefreshLists(); }

void LoadFormActions::Drive1_Change() {
  if (showingDrive_) return;
  std::string drive = form_.Drive1.Selected();
  if (!drive.empty()) form_.Dir1.Open(drive);
}

// The lists of another folder empty at once, so no name of the folder left is shown under the
// new one; the same folder read again keeps its lists until the new listing replaces them.
void LoadFormActions::Dir1_Change() {
  std::string folder = Absolute(form_.Dir1.Path());
  if (folder != shownFolder_) {
    form_.Dir1.SetFolders({});
    form_.File1.SetItems({});
    shownFolder_ = folder;
  }
  listingWanted_ = true;
  ListWhenShown();
  SelectDriveOfFolder();
}

// A hidden window reads nothing (start-up sets the folder long before anyone looks at it):
// the folder is read when the window shows.
void LoadFormActions::ListWhenShown() {
  if (!listingWanted_ || !form_.Visible()) return;
  listingWanted_ = false;
  reader_.Request(shownFolder_);
}

bool LoadFormActions::BackgroundStep() {
  if (!reader_.Pending()) return false;
  if (std::optional<FolderReader::Listing> listing = reader_.Take(kListingWait)) {
    form_.Dir1.SetFolders(std::move(listing->folders));
    form_.File1.SetItems(std::move(listing->files));
  }
  return reader_.Pending();
}

std::string LoadFormActions::Absolute(const std::string& folder) const {
  if (std::filesystem::path(folder).is_absolute()) return folder;
  std::string current = files_.CurrentDir();
  if (folder.empty()) return current;
  if (!current.empty() && current.back() == files_.Separator()) return current + folder;
  return current + files_.Separator() + folder;
}

void LoadFormActions::File1_Click() {
  std::string name = form_.File1.Selected();
  if (!name.empty()) form_.List1.AddItem(name);
}

void LoadFormActions::List1_DblClick() { form_.List1.RemoveItem(form_.List1.ListIndex()); }

void LoadFormActions::OKButton_Click() {
  Confirm();
  form_.Hide();
}

void LoadFormActions::RefreshFile_Click() {
  OpenExistingFolder();
  RefreshLists();
  Confirm();
}

// A folder deleted while it was shown: said, and the nearest folder above it that is there
// shown instead.
void LoadFormActions::OpenExistingFolder() {
  const std::string folder = form_.Dir1.Path();
  if (folder.empty() || files_.DirExists(folder)) return;
  std::filesystem::path up(folder);
  while (up.has_relative_path() && !files_.DirExists(up.string())) up = up.parent_path();
  dialogs_.MessageBox("The folder " + folder + " is no longer there; " + up.string() +
                      " is shown instead.");
  form_.Dir1.Open(up.string());
}

void LoadFormActions::CancelButton_Click() { form_.Hide(); }

std::string LoadFormActions::FullName(const std::string& name) const {
  const std::string& folder = form_.Dir1.Path();
  if (!folder.empty() && folder.back() == files_.Separator()) return folder + name;
  return folder + files_.Separator() + name;
}

// The names of List1 with the folder open now, whatever folder each was clicked in. Entries
// past the list are emptied, so a name the operator removed reaches no graph and no report.
void LoadFormActions::Confirm() {
  const auto& names = form_.List1.Items();
  for (std::size_t i = 0; i < selected_.size(); ++i) {
    selected_[i] = i < names.size() ? FullName(names[i]) : std::string();
  }
  LeakFolder(files_, dialogs_, form_).MakeLeakFolderCurrent(LeakFolder::kNotFoundTitle);
  RefreshLists();
}

void LoadFormActions::RefreshLists() {
  form_.Drive1.SetItems(files_.ListDrives());
  Dir1_Change();
}

// The drive shown is the one that holds the open folder (the longest that does).
void LoadFormActions::SelectDriveOfFolder() {
  const std::string& folder = form_.Dir1.Path();
  int best = -1;
  std::size_t bestLength = 0;
  for (int i = 0; i < form_.Drive1.ListCount(); ++i) {
    const std::string& drive = form_.Drive1.Items()[static_cast<std::size_t>(i)];
    bool holds = folder.rfind(drive, 0) == 0 &&
                 (folder.size() == drive.size() || drive.back() == files_.Separator() ||
                  folder[drive.size()] == files_.Separator());
    if (holds && drive.size() >= bestLength) {
      best = i;
      bestLength = drive.size();
    }
  }
  showingDrive_ = true;
  form_.Drive1.SetListIndex(best);
  showingDrive_ = false;
}

}  // namespace records
