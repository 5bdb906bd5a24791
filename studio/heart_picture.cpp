#include "studio/heart_picture.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <QVBoxLayout>

#include "show/heart_layout.h"
#include "show/stage_rules.h"
#include "studio/show_look.h"
#include "studio/translate.h"

namespace heartstage::studio {
namespace {

// The heart is laid out for an 800 x 600 area; its buttons reach a little beyond it, so the picture shows
// the area with a margin round it.
constexpr QRectF kShownArea(-40, -60, 880, 720);

// The width of the tab from which the heart and the table stand side by side.
constexpr int kSideBySideWidth = 900;

}  // namespace

HeartPicture::HeartPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("heart");
  setMinimumSize(220, 200);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HeartPicture::SetPictures(const QByteArray& normal, const QByteArray& lit) {
  normal_ = CutOutMagenta(normal);
  lit_ = CutOutMagenta(lit);
  update();
}

void HeartPicture::SetChosen(int button) {
  if (button == chosen_) return;
  chosen_ = button;
  update();
}

QRectF HeartPicture::SquareOf(int button) const {
  const double scale = std::min(width() / kShownArea.width(), height() / kShownArea.height());
  const double left = (width() - kShownArea.width() * scale) / 2 - kShownArea.left() * scale;
  const double top = (height() - kShownArea.height() * scale) / 2 - kShownArea.top() * scale;
  const ButtonPlace place =
      PlaceInReferenceArea(HeartPoints.X[button - 1], HeartPoints.Y[button - 1], 800, 600);
  return {left + place.Left * scale, top + place.Top * scale, kHeartButtonSize * scale,
          kHeartButtonSize * scale};
}

QPoint HeartPicture::CentreOf(int button) const {
  return SquareOf(button).center().toPoint();
}

void HeartPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().base());
  QFont font = painter.font();
  font.setBold(true);
  for (int button = 1; button <= kHeartPointCount; ++button) {
    const QRectF square = SquareOf(button);
    const QImage& picture = button == chosen_ && !lit_.isNull() ? lit_ : normal_;
    if (picture.isNull()) {
      painter.setPen(palette().text().color());
      painter.drawRect(square);
    } else {
      painter.drawImage(square, picture);
    }
    if (button == chosen_) {
      painter.setPen(QPen(palette().highlight().color(), 3));
      painter.drawRect(square.adjusted(1, 1, -1, -1));
    }
    font.setPixelSize(std::max(9, static_cast<int>(square.height() * 0.32)));
    painter.setFont(font);
    // The number in white on a dark outline reads over any picture.
    QPainterPath path;
    const QString number = QString::number(button);
    const QRectF bounds = QFontMetricsF(font).boundingRect(number);
    path.addText(square.center() - bounds.center(), font, number);
    painter.strokePath(path, QPen(Qt::black, 3));
    painter.fillPath(path, Qt::white);
  }
}

void HeartPicture::mousePressEvent(QMouseEvent* event) {
  // The later buttons are drawn over the earlier ones, so the last one under the pointer is the one seen.
  for (int button = kHeartPointCount; button >= 1; --button) {
    if (SquareOf(button).contains(event->position())) {
      SetChosen(button);
      emit ButtonChosen(button);
      return;
    }
  }
}

MessagesTab::MessagesTab(QWidget* parent)
    : QWidget(parent),
      heart_(new HeartPicture(this)),
      table_(new QTableWidget(kButtonCount, 2, this)),
      findings_(new FindingList(this)) {
  table_->setObjectName("messages");
  table_->setHorizontalHeaderLabels({Studio::tr("Message"), Studio::tr("Title")});
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setTabKeyNavigation(false);
  for (int row = 0; row < kButtonCount; ++row) {
    table_->setItem(row, 0, new QTableWidgetItem);
    table_->setItem(row, 1, new QTableWidgetItem);
  }
  columns_ = new QBoxLayout(QBoxLayout::LeftToRight);
  columns_->addWidget(heart_, 2);
  columns_->addWidget(table_, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns_, 1);
  layout->addWidget(findings_);

  connect(heart_, &HeartPicture::ButtonChosen, this, [this](int button) {
    table_->selectRow(button - 1);
    table_->setCurrentCell(button - 1, table_->currentColumn() < 0 ? 0 : table_->currentColumn());
    table_->scrollToItem(table_->item(button - 1, 0));
  });
  connect(table_, &QTableWidget::currentCellChanged, this,
          [this](int row) { heart_->SetChosen(row < 0 ? 0 : row + 1); });
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (document_ == nullptr || loading_) return;
    ButtonMessage& message = document_->messages.at(item->row());
    (item->column() == 0 ? message.message : message.title) = item->text();
    emit Edited();
  });
}

void MessagesTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The heart beside the table where the tab is wide; above it where it is narrow (a laptop's screen), so
  // that the messages, the longest texts of a show, keep room to be read.
  const bool wide = width() >= kSideBySideWidth;
  columns_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  columns_->setStretchFactor(heart_, wide ? 2 : 0);
}

void MessagesTab::Load(ShowDocument* document) {
  document_ = document;
  loading_ = true;
  for (int row = 0; row < kButtonCount; ++row) {
    table_->item(row, 0)->setText(document->messages[row].message);
    table_->item(row, 1)->setText(document->messages[row].title);
  }
  loading_ = false;
  RefreshPictures();
}

void MessagesTab::RefreshPictures() {
  if (document_ != nullptr) heart_->SetPictures(document_->normal_picture, document_->focus_picture);
}

void MessagesTab::CommitEditing() {
  // An open editor is the table's focus child inside its viewport.
  QWidget* editor = table_->focusWidget();
  if (editor != nullptr && editor->isVisible() && table_->viewport()->isAncestorOf(editor)) {
    emit table_->itemDelegate()->commitData(editor);
  }
}

void MessagesTab::ShowFindings(const QStringList& texts) {
  findings_->Show(texts);
}

}  // namespace heartstage::studio
