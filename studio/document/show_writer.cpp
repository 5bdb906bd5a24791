#include "studio/document/show_writer.h"

#include <fcntl.h>
#include <iconv.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSet>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "checker/fix_files.h"
#include "show/assets.h"
#include "show/profile.h"
#include "show/stage_rules.h"
#include "studio/translate.h"

namespace heartstage::studio {

namespace fs = std::filesystem;

namespace {

bool pretend_no_exchange = false;
bool stop_after_swap = false;

constexpr std::array<std::string_view, 7> kShowFileNames = {
    ShowFileName(kConfigFile),     ShowFileName(kSubtitleFile),      ShowFileName(kMessagesFile),
    ShowFileName(kBackgroundFile), ShowFileName(kNormalPictureFile), ShowFileName(kFocusPictureFile),
    ShowFileName(kSongFile)};

bool IsShowFile(const std::string& name) {
  for (const std::string_view show_file : kShowFileNames) {
    if (name == show_file) return true;
  }
  return false;
}

// Converts UTF-8 to GBK with glibc's table, the code page the show's files are in.
class GbkEncoder {
 public:
  GbkEncoder() : descriptor_(iconv_open("GBK", "UTF-8")) {}
  ~GbkEncoder() {
    if (descriptor_ != reinterpret_cast<iconv_t>(-1)) iconv_close(descriptor_);
  }
  GbkEncoder(const GbkEncoder&) = delete;
  GbkEncoder& operator=(const GbkEncoder&) = delete;

  // Nothing when some character has no GBK form.
  std::optional<QByteArray> Encode(const QString& text) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    QByteArray utf8 = text.toUtf8();
    QByteArray out(utf8.size() * 2 + 8, '\0');
    char* in_pointer = utf8.data();
    std::size_t in_left = static_cast<std::size_t>(utf8.size());
    char* out_pointer = out.data();
    std::size_t out_left = static_cast<std::size_t>(out.size());
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(descriptor_, &in_pointer, &in_left, &out_pointer, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    out.truncate(out.size() - static_cast<qsizetype>(out_left));
    return out;
  }

 private:
  iconv_t descriptor_;
};

QByteArray Gbk(const QString& text) {
  GbkEncoder encoder;
  return encoder.Encode(text).value_or(QByteArray());
}

// GBK's blanks that the settings reader takes off a value, and the quotes it takes off one pair of.
bool ReaderWouldChange(const QString& name) {
  if (name.isEmpty()) return false;
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  if (blank(name.front()) || blank(name.back())) return true;
  return name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') && name.back() == name.front();
}

// The name as the line Name= holds it: in quotes when the reader would otherwise take blanks or quotes off
// it.
QByteArray NameValue(const QString& name) {
  const QByteArray gbk = Gbk(name);
  return ReaderWouldChange(name) ? '"' + gbk + '"' : gbk;
}

bool HasLineBreak(const QString& text) {
  return text.contains(u'\n') || text.contains(u'\r');
}

QString Listed(const QString& characters) {
  QStringList each;
  for (const uint code : characters.toUcs4())
    each.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
  return each.join(QStringLiteral(" "));
}

std::string ErrorText(int error) {
  return std::strerror(error);
}

// Writes all of `size` bytes at `data` to `descriptor`. Empty on success, else why not.
std::string WriteAll(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return ErrorText(errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return {};
}

// Flushes `descriptor` to the disk and closes it; `reason` is kept when it already says what went wrong.
std::string SyncAndClose(int descriptor, std::string reason) {
  if (reason.empty() && ::fsync(descriptor) != 0) reason = ErrorText(errno);
  if (::close(descriptor) != 0 && reason.empty()) reason = ErrorText(errno);
  return reason;
}

// Writes `bytes` as the new file `path` and flushes it to the disk. Empty on success, else why not.
std::string WriteSynced(const fs::path& path, const QByteArray& bytes) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return ErrorText(errno);
  return SyncAndClose(descriptor,
                      WriteAll(descriptor, bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Copies the file `from` as the new file `to`, flushed to the disk, with the same permissions where the
// drive keeps them: a USB stick formatted for Windows (FAT) refuses to change them, which is no reason to
// fail the copy.
std::string CopyFileSynced(const fs::path& from, const fs::path& to) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return ErrorText(errno);
  struct stat source_status {};
  if (::fstat(source, &source_status) != 0) {
    const std::string reason = ErrorText(errno);
    ::close(source);
    return reason;
  }
  const mode_t permissions = source_status.st_mode & 07777;
  const int copy = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions & 0777);
  if (copy < 0) {
    const std::string reason = ErrorText(errno);
    ::close(source);
    return reason;
  }
  std::string reason;
  std::vector<char> buffer(1 << 20);
  while (reason.empty()) {
    const ssize_t got = ::read(source, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = ErrorText(errno);
    } else if (got == 0) {
      break;
    } else {
      reason = WriteAll(copy, buffer.data(), static_cast<std::size_t>(got));
    }
  }
  ::close(source);
  // open() left out what the umask takes away; the copy should have the bits the original has.
  if (reason.empty()) static_cast<void>(::fchmod(copy, permissions));
  return SyncAndClose(copy, reason);
}

void Sync(const fs::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// The entries of `folder`. A folder that cannot be read, even part-way through, sets `error` rather than
// giving a shorter list.
std::vector<fs::directory_entry> Listing(const fs::path& folder, std::error_code& error) {
  std::vector<fs::directory_entry> entries;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) entries.push_back(*it);
  return entries;
}

// Copies everything in `from` (files, folders, links) into the existing folder `to`, except the show's own
// files when `skip_show_files`; each copied file is flushed to the disk.
std::string CopyEntries(const fs::path& from, const fs::path& to, bool skip_show_files) {
  std::error_code error;
  const std::vector<fs::directory_entry> entries = Listing(from, error);
  if (error) return error.message();
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (skip_show_files && IsShowFile(name)) continue;
    const fs::path target = to / name;
    const fs::file_status status = entry.symlink_status(error);
    if (error) return error.message();
    if (fs::is_symlink(status)) {
      fs::copy_symlink(entry.path(), target, error);
    } else if (fs::is_directory(status)) {
      fs::create_directory(target, entry.path(), error);
      if (!error) {
        const std::string reason = CopyEntries(entry.path(), target, false);
        if (!reason.empty()) return reason;
        Sync(target);
      }
    } else if (fs::is_regular_file(status)) {
      const std::string reason = CopyFileSynced(entry.path(), target);
      if (!reason.empty()) return reason;
    }
    // Anything else (a FIFO, a socket) is no content to keep.
    if (error) return error.message();
  }
  return {};
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A folder beside `target` is being written under ".<name>.saving-XXXXXX" and renamed to
// ".<name>.saved-XXXXXX" once all of it is on the disk: a leftover under the second name holds a whole show
// (the new one, or the old one after the swap), under the first only part of one.
std::string BeingWrittenPrefix(const fs::path& target) {
  return "." + target.filename().string() + ".saving-";
}

std::string WrittenWholePrefix(const fs::path& target) {
  return "." + target.filename().string() + ".saved-";
}

// A lock on a folder being written, held until the writing ends or the process does: a killed save's folder
// is then told apart from one another save is still writing, however close together they began.
class WritingLock {
 public:
  WritingLock() = default;
  ~WritingLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  WritingLock(const WritingLock&) = delete;
  WritingLock& operator=(const WritingLock&) = delete;

  // Takes the lock on `folder`; false when someone holds it (or the folder cannot be opened).
  bool Take(const fs::path& folder) {
    descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) return false;
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(descriptor_);
    descriptor_ = -1;
    return false;
  }

 private:
  int descriptor_ = -1;
};

// A new folder beside `target` for writing into, locked by `lock` for as long as it lives.
std::optional<fs::path> MakeTemporaryBeside(const fs::path& target, WritingLock& lock) {
  std::string pattern = (target.parent_path() / (BeingWrittenPrefix(target) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  // A file system without locks still saves; only the tidying of leftovers is less sure there.
  lock.Take(pattern);
  return fs::path(pattern);
}

int RenameWithFlags(const fs::path& from, const fs::path& to, unsigned flags) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

// Renames `from` to `to` unless `to` exists. An empty folder at `to` would be silently replaced by a plain
// rename, so a file system without that check gets one just before.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (RenameWithFlags(from, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  std::error_code error;
  if (fs::exists(fs::symlink_status(to, error))) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Gives the temporary folder `temporary` of `target`, written whole and flushed, the name that says so.
// Empty on failure, with errno saying why.
fs::path MarkWrittenWhole(const fs::path& temporary, const fs::path& target) {
  const std::string name = temporary.filename().string();
  const fs::path whole =
      temporary.parent_path() / (WrittenWholePrefix(target) + name.substr(BeingWrittenPrefix(target).size()));
  if (!RenameNoReplace(temporary, whole)) return {};
  Sync(target.parent_path());
  return whole;
}

// "<show>-backup-YYYY-MM-DD-HHMMSS", with "-2", "-3", ... when that name is taken, as the checker's --fix
// names its backups.
fs::path BackupBase(const fs::path& target) {
  return target.parent_path() / (checker::ShowFixer(target).BackupPrefix() + checker::BackupMoment());
}

fs::path NumberedName(const fs::path& base, int n) {
  fs::path name = base;
  if (n > 1) name += "-" + std::to_string(n);
  return name;
}

// Moves `from` to a new backup name of `target`. Empty on failure.
fs::path RenameToBackup(const fs::path& from, const fs::path& target) {
  const fs::path base = BackupBase(target);
  for (int n = 1; n < 1000; ++n) {
    const fs::path name = NumberedName(base, n);
    if (RenameNoReplace(from, name)) return name;
    if (errno != EEXIST && errno != ENOTEMPTY) return {};
  }
  return {};
}

// What earlier saves that were killed (or could not name their backup) left beside `target`. A whole show
// is one someone made, so it gets a dated backup name (or stays where it is when it cannot have one); a
// folder only part-written goes when no save holds its lock (WritingLock) and it is not newer than `ours`
// (a save that began after ours may not have taken its lock yet).
// Empty, or why the folder beside `target` could not be read.
std::string TidyLeftovers(const fs::path& target, const fs::path& ours) {
  std::error_code error;
  const auto our_time = fs::last_write_time(ours, error);
  if (error) return error.message();
  const std::vector<fs::directory_entry> entries = Listing(target.parent_path(), error);
  if (error) return error.message();
  const std::string part_written = BeingWrittenPrefix(target);
  const std::string whole = WrittenWholePrefix(target);
  // mkdtemp's six characters follow the prefix, so that the leftovers of a folder named, say,
  // "show.saving-1" are not taken for those of "show".
  const auto is_leftover = [](const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0;
  };
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (entry.path() == ours) continue;
    std::error_code ignored;
    if (is_leftover(name, whole)) {
      RenameToBackup(entry.path(), target);
    } else if (is_leftover(name, part_written)) {
      WritingLock unused;
      if (fs::last_write_time(entry.path(), ignored) <= our_time && !ignored && unused.Take(entry.path()))
        fs::remove_all(entry.path(), ignored);
    }
  }
  Sync(target.parent_path());
  return {};
}

// Writes the show's files into the existing folder `folder`, each flushed to the disk.
std::string WriteShowFiles(const ShowDocument& document, const fs::path& folder) {
  for (const ShowFileBytes& file : ShowFilesOf(document)) {
    const std::string reason = WriteSynced(folder / file.name, file.bytes);
    if (!reason.empty()) return reason;
  }
  return {};
}

SaveResult Failed(const QString& error) {
  SaveResult result;
  result.error = error;
  return result;
}

std::optional<SaveResult> Refusal(const ShowDocument& document) {
  const std::vector<SaveProblem> problems = SaveProblems(document);
  if (problems.empty()) return std::nullopt;
  QStringList whats;
  for (const SaveProblem& problem : problems) whats.append(problem.what);
  return Failed(whats.join(QStringLiteral("\n")));
}

QString CannotSave(const fs::path& folder, const std::string& reason) {
  return Studio::tr("The show could not be saved in %1: %2.")
      .arg(QString::fromStdString(folder.string()), QString::fromStdString(reason));
}

// The folder that `folder` names, links followed, so that a link stays a link to the new show.
fs::path RealFolder(const fs::path& folder) {
  std::error_code error;
  fs::path real = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error || real.filename().empty()) real = fs::absolute(folder, error).lexically_normal();
  if (real.filename().empty()) real = real.parent_path();
  return real;
}

// Puts the temporary folder a new show (or export) was written into at `target`, where nothing is: with the
// permissions of a new folder, its contents on disk first. When `reason` says the writing failed, or it
// cannot be put there, the temporary folder goes and the result says why.
SaveResult PutNewFolderInPlace(const fs::path& temporary, const fs::path& target, std::string reason) {
  std::error_code error;
  fs::path whole;
  if (reason.empty()) {
    ::chmod(temporary.c_str(), 0777 & ~CurrentUmask());
    Sync(temporary);
    whole = MarkWrittenWhole(temporary, target);
    if (whole.empty() || !RenameNoReplace(whole, target)) reason = ErrorText(errno);
  }
  if (!reason.empty()) {
    fs::remove_all(whole.empty() ? temporary : whole, error);
    return Failed(CannotSave(target, reason));
  }
  Sync(target.parent_path());
  SaveResult result;
  result.saved = true;
  return result;
}

// Writes the show into a new temporary folder beside `target` and puts it in place of nothing at `target`.
SaveResult WriteNewFolder(const ShowDocument& document, const fs::path& target) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  WritingLock lock;
  const std::optional<fs::path> temporary = MakeTemporaryBeside(target, lock);
  if (!temporary) return Failed(CannotSave(target, ErrorText(errno)));
  std::string reason = WriteShowFiles(document, *temporary);
  return PutNewFolderInPlace(*temporary, target, reason);
}

// Copies the entry `from` (a file, a link or a folder) as the new entry `to`.
std::string CopyEntry(const fs::path& from, const fs::path& to) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(from, error);
  if (error) return error.message();
  if (fs::is_symlink(status)) {
    fs::copy_symlink(from, to, error);
  } else if (fs::is_directory(status)) {
    fs::create_directory(to, from, error);
    if (!error) return CopyEntries(from, to, false);
  } else {
    return CopyFileSynced(from, to);
  }
  return error ? error.message() : std::string();
}

// Puts the show's files `names` of `target` back as `backup` holds them: each copied beside it and renamed
// over it, or taken away where the backup has none. Empty, or why one could not be put back.
std::string PutBack(const fs::path& backup, const fs::path& target, const std::vector<std::string>& names) {
  std::string first_reason;
  for (const std::string& name : names) {
    std::error_code error;
    std::string reason;
    const fs::path kept = backup / name;
    if (fs::exists(fs::symlink_status(kept, error))) {
      const fs::path beside = target / ("." + name + ".putting-back");
      fs::remove_all(beside, error);
      reason = CopyEntry(kept, beside);
      if (reason.empty() && std::rename(beside.c_str(), (target / name).c_str()) != 0)
        reason = ErrorText(errno);
      if (!reason.empty()) fs::remove_all(beside, error);
    } else {
      fs::remove(target / name, error);
      if (error) reason = error.message();
    }
    if (first_reason.empty()) first_reason = reason;
  }
  Sync(target);
  return first_reason;
}

// For a file system that cannot swap two folders: the old folder copied whole to a backup first, then the
// show's files renamed one by one from `temporary`, where they are written and flushed already. Should one
// fail, those already replaced are put back from the backup.
SaveResult ReplaceFileByFile(const fs::path& temporary, const fs::path& target) {
  std::error_code error;
  fs::path backup;
  // The copy is made under a part-written name and given its backup name only once whole and flushed: a
  // backup that is not whole would only mislead, and a save killed while copying leaves one for the next save
  // to clear away.
  WritingLock copying_lock;
  const std::optional<fs::path> copying = MakeTemporaryBeside(target, copying_lock);
  std::string reason = copying ? CopyEntries(target, *copying, false) : ErrorText(errno);
  if (reason.empty()) {
    const fs::perms permissions = fs::status(target, error).permissions();
    if (!error) ::chmod(copying->c_str(), static_cast<mode_t>(permissions));
    Sync(*copying);
    backup = RenameToBackup(*copying, target);
    if (backup.empty()) reason = ErrorText(errno);
  }
  if (!reason.empty()) {
    // Nothing of the show was touched.
    if (copying) fs::remove_all(*copying, error);
    fs::remove_all(temporary, error);
    return Failed(CannotSave(target, reason));
  }
  Sync(target.parent_path());
  std::vector<std::string> replaced;
  for (const std::string_view name : kShowFileNames) {
    const fs::path written = temporary / name;
    if (fs::exists(fs::symlink_status(written, error))) {
      if (std::rename(written.c_str(), (target / name).c_str()) != 0) reason = ErrorText(errno);
    } else {
      fs::remove(target / name, error);
      if (error) reason = error.message();
    }
    if (!reason.empty()) break;
    replaced.emplace_back(name);
  }
  Sync(target);
  fs::remove_all(temporary, error);
  const QString backup_name = QString::fromStdString(backup.string());
  if (!reason.empty()) {
    const std::string put_back = PutBack(backup, target, replaced);
    SaveResult result = Failed(
        put_back.empty()
            ? Studio::tr("The show could not be saved in %1: %2. It was left as it was; a copy of it is "
                         "also kept in %3.")
                  .arg(QString::fromStdString(target.string()), QString::fromStdString(reason), backup_name)
            : Studio::tr("The show could not be saved in %1: %2. Some of its files are already new, and "
                         "putting the old ones back failed too (%3): the previous version is kept whole in "
                         "%4.")
                  .arg(QString::fromStdString(target.string()), QString::fromStdString(reason),
                       QString::fromStdString(put_back), backup_name));
    result.backup = backup;
    return result;
  }
  SaveResult result;
  result.saved = true;
  result.backup = backup;
  result.note =
      Studio::tr(
          "This drive cannot swap two folders in one step, so the show's files were replaced one by "
          "one; the previous version is kept whole in %1.")
          .arg(backup_name);
  return result;
}

}  // namespace

QString CharactersGbkLacks(const QString& text) {
  GbkEncoder encoder;
  if (encoder.Encode(text)) return {};
  QString lacking;
  QSet<uint> seen;
  for (const uint code : text.toUcs4()) {
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    if (seen.contains(code) || encoder.Encode(character)) continue;
    seen.insert(code);
    lacking += character;
  }
  return lacking;
}

std::vector<SaveProblem> SaveProblems(const ShowDocument& document) {
  std::vector<SaveProblem> problems;
  const std::string config(ShowFileName(kConfigFile));
  const std::string subtitle(ShowFileName(kSubtitleFile));
  const std::string messages(ShowFileName(kMessagesFile));

  if (const QString lacking = CharactersGbkLacks(document.name); !lacking.isEmpty()) {
    problems.push_back({config, Studio::tr("The name holds %1, which GBK cannot hold (Config.ini): the show "
                                           "cannot show it. Take it out or choose another character.")
                                    .arg(Listed(lacking))});
  } else if (static_cast<std::size_t>(NameValue(document.name).size()) >= kProfileValueBufferSize) {
    problems.push_back({config, Studio::tr("The name is too long for the show to read whole (Config.ini): "
                                           "keep it under %1 characters.")
                                    .arg(kProfileValueBufferSize / 2 - 1)});
  }
  if (HasLineBreak(document.name)) {
    problems.push_back(
        {config,
         Studio::tr("The name holds a line break, which Config.ini cannot keep: write it on one line.")});
  }

  const QStringList lines = document.subtitle.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (const QString lacking = CharactersGbkLacks(lines[i]); !lacking.isEmpty()) {
      problems.push_back(
          {subtitle, Studio::tr("Subtitle.txt line %1 holds %2, which GBK cannot hold: the show "
                                "cannot show it. Take it out or choose another character.")
                         .arg(i + 1)
                         .arg(Listed(lacking))});
    }
  }

  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonMessage& button = document.messages[static_cast<std::size_t>(i)];
    const int number = i + 1;
    if (const QString lacking = CharactersGbkLacks(button.message + button.title); !lacking.isEmpty()) {
      problems.push_back(
          {messages, Studio::tr("The message of heart button %1 (MsgBox.txt line %1) holds %2, "
                                "which GBK cannot hold: the show cannot show it.")
                         .arg(number)
                         .arg(Listed(lacking))});
    }
    if (button.message.contains(u'|')) {
      problems.push_back({messages, Studio::tr("The message of heart button %1 (MsgBox.txt line %1) holds "
                                               "\"|\": the show would cut the message there.")
                                        .arg(number)});
    }
    if (button.title.contains(u'|')) {
      problems.push_back(
          {messages, Studio::tr("The title of heart button %1 (MsgBox.txt line %1) holds \"|\": "
                                "the show would cut the title there.")
                         .arg(number)});
    }
    if (HasLineBreak(button.message) || HasLineBreak(button.title)) {
      problems.push_back({messages, Studio::tr("The message of heart button %1 (MsgBox.txt line %1) holds a "
                                               "line break: the show would give the rest to the next button.")
                                        .arg(number)});
    }
  }
  for (qsizetype i = 0; i < document.extra_message_lines.size(); ++i) {
    if (const QString lacking = CharactersGbkLacks(document.extra_message_lines[i]); !lacking.isEmpty()) {
      problems.push_back({messages, Studio::tr("MsgBox.txt line %1 holds %2, which GBK cannot hold.")
                                        .arg(kButtonCount + 1 + i)
                                        .arg(Listed(lacking))});
    }
  }
  return problems;
}

std::vector<ShowFileBytes> ShowFilesOf(const ShowDocument& document) {
  const QByteArray crlf("\r\n");
  QByteArray config;
  config += "[Love]\r\nName=" + NameValue(document.name) + crlf + crlf;
  config += "[Color]\r\nColor=" + QByteArray::number(document.color) + crlf + crlf;
  config += "[Delay]\r\nSubtitle=" + QByteArray::number(document.subtitle_delay) + crlf;
  config += "Flicker=" + QByteArray::number(document.flicker_delay) + crlf;
  config += "Painting=" + QByteArray::number(document.painting_delay) + crlf;

  QByteArray subtitle = Gbk(document.subtitle);
  subtitle.replace('\n', crlf);

  QByteArray messages;
  for (const ButtonMessage& button : document.messages) {
    // Both empty: an empty line, for which the button shows the default message.
    if (!button.message.isEmpty() || !button.title.isEmpty()) {
      messages += Gbk(button.message) + '|' + Gbk(button.title);
    }
    messages += crlf;
  }
  for (const QString& line : document.extra_message_lines) messages += Gbk(line) + crlf;

  std::vector<ShowFileBytes> files;
  const auto add = [&files](std::string_view relative, const QByteArray& bytes) {
    if (!bytes.isEmpty()) files.push_back({std::string(ShowFileName(relative)), bytes});
  };
  add(kConfigFile, config);
  add(kSubtitleFile, subtitle);
  add(kMessagesFile, messages);
  add(kBackgroundFile, document.background);
  add(kNormalPictureFile, document.normal_picture);
  add(kFocusPictureFile, document.focus_picture);
  add(kSongFile, document.song);
  return files;
}

SaveResult SaveShow(const ShowDocument& document, const fs::path& folder) {
  if (std::optional<SaveResult> refusal = Refusal(document)) return *refusal;
  const fs::path target = RealFolder(folder);
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (!fs::exists(status)) return WriteNewFolder(document, target);
  if (!fs::is_directory(status)) return Failed(CannotSave(target, ErrorText(ENOTDIR)));

  WritingLock lock;
  const std::optional<fs::path> temporary = MakeTemporaryBeside(target, lock);
  if (!temporary) return Failed(CannotSave(target, ErrorText(errno)));
  std::string reason = TidyLeftovers(target, *temporary);
  if (reason.empty()) reason = WriteShowFiles(document, *temporary);
  if (reason.empty()) reason = CopyEntries(target, *temporary, true);
  fs::path whole;
  if (reason.empty()) {
    ::chmod(temporary->c_str(), static_cast<mode_t>(status.permissions()));
    Sync(*temporary);
    whole = MarkWrittenWhole(*temporary, target);
    if (whole.empty()) reason = ErrorText(errno);
  }
  if (!reason.empty()) {
    fs::remove_all(*temporary, error);
    return Failed(CannotSave(target, reason));
  }

  // One step: the folder's name holds the old show until it holds the new one.
  if (pretend_no_exchange || RenameWithFlags(whole, target, RENAME_EXCHANGE) != 0) {
    const int exchange_error = pretend_no_exchange ? EINVAL : errno;
    if (exchange_error != EINVAL && exchange_error != ENOSYS) {
      fs::remove_all(whole, error);
      return Failed(CannotSave(target, ErrorText(exchange_error)));
    }
    // The files are about to be taken out of it one by one, so it will no longer be whole.
    const fs::path working = RenameNoReplace(whole, *temporary) ? *temporary : whole;
    // Only the show's files are needed: the others stay where they are.
    return ReplaceFileByFile(working, target);
  }
  SaveResult result;
  result.saved = true;
  if (stop_after_swap) {
    result.backup = whole;
    return result;
  }
  result.backup = RenameToBackup(whole, target);
  if (result.backup.empty()) {
    // The new show is in place; the old one stays whole under the other name rather than being lost, and
    // the next save tries again to give it a backup name.
    result.backup = whole;
    result.note = Studio::tr(
                      "The previous version of the show could not be given a backup name, so it is "
                      "kept in the hidden folder %1.")
                      .arg(QString::fromStdString(whole.string()));
  }
  Sync(target.parent_path());
  return result;
}

SaveResult WriteShowCopy(const ShowDocument& document, const fs::path& folder) {
  if (std::optional<SaveResult> refusal = Refusal(document)) return *refusal;
  std::error_code error;
  if (fs::exists(fs::symlink_status(folder, error))) return Failed(CannotSave(folder, ErrorText(EEXIST)));
  return WriteNewFolder(document, fs::absolute(folder, error).lexically_normal());
}

namespace {

constexpr std::string_view kReadMe = R"(heartstage: a show to play
==========================

To play the show, double-click "heartstage" in this folder (or open a terminal here and run ./heartstage).
Press Esc, or right-click and choose the menu's item, to end it.

The show is in the folder Default beside the program: change it with heartstage-studio, or check it with
heartstage-check.

What the computer that plays it needs:
- a Linux desktop with Qt 6 (6.4 or newer) Widgets and its X11 platform plugin,
- SDL2_mixer, for the song,
- a Chinese Song font.
On Debian or Ubuntu:
    sudo apt install libqt6widgets6 qt6-qpa-plugins libsdl2-mixer-2.0-0 fonts-arphic-uming
On a Wayland desktop the show runs through XWayland, which such desktops start by themselves.

A stick formatted for Windows (FAT) is often opened without leave to start programs from it: then copy
this whole folder to the computer's disk and run ./heartstage there.


heartstage：播放表白演出
======================

双击本文件夹中的“heartstage”（或在此处打开终端，运行 ./heartstage）即可播放。
按 Esc 键，或点击右键并选择菜单中的项目，即可结束。

演出的内容在程序旁边的 Default 文件夹中：可以用 heartstage-studio 修改，用 heartstage-check 检查。

播放它的电脑需要：
- Linux 桌面，带有 Qt 6（6.4 或更新版本）Widgets 及其 X11 平台插件；
- SDL2_mixer，用于播放歌曲；
- 一种中文宋体字体。
在 Debian 或 Ubuntu 上：
    sudo apt install libqt6widgets6 qt6-qpa-plugins libsdl2-mixer-2.0-0 fonts-arphic-uming
在 Wayland 桌面上，演出通过 XWayland 运行，这类桌面会自动启动它。

Windows 格式（FAT）的 U 盘常常不允许直接从盘上启动程序：这时请把整个文件夹复制到电脑的硬盘上，
再在那里运行 ./heartstage。
)";

constexpr std::array<std::string_view, 3> kPrograms = {"heartstage", "heartstage-check", "heartstage-studio"};

}  // namespace

SaveResult ExportForUsbStick(const ShowDocument& document, const fs::path& program_folder,
                             const fs::path& destination) {
  if (std::optional<SaveResult> refusal = Refusal(document)) return *refusal;
  std::error_code error;
  if (fs::exists(fs::symlink_status(destination, error))) {
    return Failed(CannotSave(destination, ErrorText(EEXIST)));
  }
  // A stick without the program that plays the show is no export, whatever else it holds.
  if (!fs::is_regular_file(program_folder / kPrograms.front(), error)) {
    return Failed(
        Studio::tr("There is no heartstage in %1 to put on the stick beside the show. Export from the "
                   "studio of a folder the programs were installed to together.")
            .arg(QString::fromStdString(program_folder.string())));
  }
  const fs::path target = fs::absolute(destination, error).lexically_normal();
  fs::create_directories(target.parent_path(), error);
  // Made whole beside the destination and then put in place, so a stick pulled out half-way holds no
  // half-copied folder under the name.
  WritingLock lock;
  const std::optional<fs::path> temporary = MakeTemporaryBeside(target, lock);
  if (!temporary) return Failed(CannotSave(target, ErrorText(errno)));
  std::string reason;
  for (const std::string_view program : kPrograms) {
    const fs::path source = program_folder / program;
    if (!fs::is_regular_file(source, error)) continue;
    // The copy keeps the executable bits where the stick can hold them.
    reason = CopyFileSynced(source, *temporary / program);
    if (!reason.empty()) break;
  }
  if (reason.empty()) {
    const fs::path show = *temporary / std::string(kShowFolderPart.substr(1));
    if (!fs::create_directory(show, error)) reason = error ? error.message() : ErrorText(EEXIST);
    if (reason.empty()) reason = WriteShowFiles(document, show);
    if (reason.empty()) ::chmod(show.c_str(), 0777 & ~CurrentUmask());
    Sync(show);
  }
  if (reason.empty()) {
    reason = WriteSynced(*temporary / "READ-ME.txt",
                         QByteArray(kReadMe.data(), static_cast<qsizetype>(kReadMe.size())));
  }
  return PutNewFolderInPlace(*temporary, target, reason);
}

namespace internal {

void PretendFoldersCannotBeSwapped(bool pretend) {
  pretend_no_exchange = pretend;
}

void StopRightAfterTheSwap(bool stop) {
  stop_after_swap = stop;
}

}  // namespace internal

}  // namespace heartstage::studio
