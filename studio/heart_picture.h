// The "Messages" tab: a picture of the heart as the stage lays it out, each button with its number, beside
// the table of the 30 messages. A click on a button selects its row; a selected row lights its button.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

#include "studio/document/show_document.h"
#include "studio/findings.h"

class QBoxLayout;
class QTableWidget;

namespace heartstage::studio {

class HeartPicture : public QWidget {
  Q_OBJECT
 public:
  explicit HeartPicture(QWidget* parent = nullptr);
  void SetPictures(const QByteArray& normal, const QByteArray& lit);
  void SetChosen(int button);  // 1 ... 30, 0 for none
  int Chosen() const { return chosen_; }
  // The centre of button `button` in the widget, for a click.
  QPoint CentreOf(int button) const;
  QSize sizeHint() const override { return {320, 240}; }

 signals:
  void ButtonChosen(int button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The button's square in the widget.
  QRectF SquareOf(int button) const;

  QImage normal_;
  QImage lit_;
  int chosen_ = 0;
};

class MessagesTab : public QWidget {
  Q_OBJECT
 public:
  explicit MessagesTab(QWidget* parent = nullptr);
  void Load(ShowDocument* document);
  void RefreshPictures();
  void ShowFindings(const QStringList& texts);
  // Takes in the cell being typed in, which the table would only take once the editor closes.
  void CommitEditing();

  QTableWidget* Table() const { return table_; }
  HeartPicture* Heart() const { return heart_; }

 signals:
  void Edited();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ShowDocument* document_ = nullptr;
  QBoxLayout* columns_;
  HeartPicture* heart_;
  QTableWidget* table_;
  FindingList* findings_;
  bool loading_ = false;
};

}  // namespace heartstage::studio
