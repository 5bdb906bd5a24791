// The studio's main window: the form of fields on the left, the subtitle and the messages in the middle,
// the stage in miniature on the right; the menus to open, save, play and export the show; the findings of
// the checker beside what they concern, renewed as the show is edited.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <vector>

#include "checker/show_files.h"
#include "studio/document/show_document.h"
#include "studio/findings.h"

class QAction;
class QComboBox;
class QTabWidget;

namespace heartstage::studio {

class FieldPanel;
class SubtitleEditor;
class MessagesTab;
class Miniature;
class ShowPlayer;

// The sample show: the folder Default beside the studio's real file.
std::filesystem::path SampleShowFolder();

// The show the studio opens when none is named: the sample show beside it where the person may change it (a
// portable folder, a build), else (a package, installed where only the administrator writes) a show of the
// person's own, heartstage-show in their documents folder, made from the sample show at the first save. In
// the package's build always the latter, for root too.
std::filesystem::path DefaultShowFolder();

class StudioWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Opens the show in `folder`; a folder that does not exist yet is a new show, made from the sample show
  // and written there at the first save.
  explicit StudioWindow(const std::filesystem::path& folder, QWidget* parent = nullptr);
  ~StudioWindow() override;

  void OpenShow(const std::filesystem::path& folder);
  // Saves the show in its folder; false when it was not saved (the reason is told).
  bool Save();

  const ShowDocument& Document() const { return document_; }
  const std::filesystem::path& Folder() const { return folder_; }
  bool Changed() const { return changed_; }
  checker::ScreenSize Screen() const { return screen_; }
  // The findings shown last, and whether a check is still to come.
  const std::vector<Finding>& Findings() const { return findings_; }
  bool CheckPending() const;

  FieldPanel* Fields() const { return fields_; }
  SubtitleEditor* Subtitle() const { return subtitle_; }
  MessagesTab* Messages() const { return messages_; }
  Miniature* Stage() const { return miniature_; }
  QComboBox* ScreenChooser() const { return screen_box_; }
  QTabWidget* Tabs() const { return tabs_; }
  QAction* SaveAction() const { return save_; }
  QAction* PlayAction() const { return play_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void Edited();
  void ShowTitle();
  void ChooseScreen(int index);
  void Checked(const CheckOutcome& outcome);
  void ShowFindings(const std::vector<checker::Warning>& warnings);
  // Asks what to do with unsaved changes; false when the person cancels.
  bool ChangesSettled();
  bool RefuseWithSaveProblems(const QString& title);
  void NewShow();
  void Open();
  void Export();
  void Play();

  ShowDocument document_;
  std::filesystem::path folder_;
  bool changed_ = false;
  checker::ScreenSize screen_;
  std::vector<checker::Warning> warnings_;
  std::vector<Finding> findings_;

  FieldPanel* fields_;
  SubtitleEditor* subtitle_;
  MessagesTab* messages_;
  Miniature* miniature_;
  FindingList* screen_findings_;
  QTabWidget* tabs_;
  QComboBox* screen_box_ = nullptr;
  QAction* save_ = nullptr;
  QAction* play_ = nullptr;
  ShowChecker* checker_;
  ShowPlayer* player_;
};

}  // namespace heartstage::studio
