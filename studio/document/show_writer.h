// Writing a show exactly as the show reads it: GBK texts with CR LF line ends, the file names it looks for,
// the pictures and the song as they are. A show is written whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "studio/document/show_document.h"

namespace heartstage::studio {

// Something that stops a show being saved, in the reader's language.
struct SaveProblem {
  std::string file;  // "Config.ini", "Subtitle.txt", "MsgBox.txt"
  QString what;      // e.g. "Subtitle.txt line 3 holds 😀 and ♫, which GBK cannot hold: ..."
};

// The characters of `text` that GBK cannot hold, each once, in the order they first appear.
QString CharactersGbkLacks(const QString& text);

// What stops `document` being written as the show reads it: characters GBK lacks in a text, a "|" inside a
// message or a title (the show would split the line there). Empty when it can be saved.
std::vector<SaveProblem> SaveProblems(const ShowDocument& document);

// One file of a show as it is written.
struct ShowFileBytes {
  std::string name;  // "Config.ini", "MGH_BG.gif", ...
  QByteArray bytes;
};

// The files of `document` as the show reads them; nothing for a file the document leaves empty (no song).
// Only for a document without SaveProblems.
std::vector<ShowFileBytes> ShowFilesOf(const ShowDocument& document);

struct SaveResult {
  bool saved = false;
  QString error;                 // why not, in the reader's language
  std::filesystem::path backup;  // where the previous version of the show now is (also when a save
                                 // failed after copying it); empty for a new show
  QString note;                  // how it was saved when not the usual way, in the reader's language
};

// Saves `document` as the show folder `folder` (created when it does not exist). The new show is written
// into a temporary folder beside it, every file flushed to disk, and only then put in the folder's place;
// the previous version is kept in a dated backup beside it ("<folder>-backup-YYYY-MM-DD-HHMMSS"). Files of
// the folder that are not the show's are carried over. Killed at any moment, the folder holds the old show
// or the new one, whole, and the old one is never lost: should the save be killed before the old show has
// its backup name, the next save gives it one.
// A drive that cannot swap two folders in one step (FAT) is saved on differently: the old show is copied
// whole into the backup first, then the show's files are replaced one by one. A failure part-way puts the
// replaced files back from the backup; a save killed part-way leaves some files old and some new in the
// folder, and the old show whole in the backup.
SaveResult SaveShow(const ShowDocument& document, const std::filesystem::path& folder);

// Writes `document` into `folder` (which must not exist yet) as a show, without backup: for playing or
// checking what is being edited.
SaveResult WriteShowCopy(const ShowDocument& document, const std::filesystem::path& folder);

// "Export for a USB stick": `destination` (which must not exist yet) gets the programs found in
// `program_folder` (heartstage, heartstage-check, heartstage-studio), the show as the folder Default beside
// them, and a READ-ME.txt saying how to play it and what the other machine needs.
SaveResult ExportForUsbStick(const ShowDocument& document, const std::filesystem::path& program_folder,
                             const std::filesystem::path& destination);

namespace internal {

// Makes SaveShow behave as on a file system that cannot swap two folders in one step (FAT on a USB stick),
// so that its other way of saving can be tried anywhere.
void PretendFoldersCannotBeSwapped(bool pretend);

// Makes SaveShow stop as soon as the new show is in the folder's place, before the old one has its backup
// name: as a save killed at that moment would, so that what the next save does with it can be tried.
void StopRightAfterTheSwap(bool stop);

}  // namespace internal

}  // namespace heartstage::studio
