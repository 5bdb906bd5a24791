// The subtitle's text, with every line wider than the chosen screen marked: the show breaks such a line
// into rows, and the subtitle takes longer and looks other than typed.
#pragma once

#include <QWidget>
#include <vector>

#include "studio/findings.h"

class QLabel;
class QPlainTextEdit;

namespace heartstage::studio {

class SubtitleEditor : public QWidget {
  Q_OBJECT
 public:
  explicit SubtitleEditor(QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString Text() const;
  void SetScreenWidth(int width);
  void ShowFindings(const QStringList& texts);

  // The lines (1 first) that the show breaks into rows, with the rows each takes.
  struct WideLine {
    int line = 0;
    int rows = 0;
  };
  const std::vector<WideLine>& WideLines() const { return wide_; }
  QPlainTextEdit* Editor() const { return editor_; }

 signals:
  void Edited();

 private:
  void Measure();

  QPlainTextEdit* editor_;
  QLabel* note_;
  FindingList* findings_;
  int screen_width_ = 1920;
  std::vector<WideLine> wide_;
};

}  // namespace heartstage::studio
