/*
 * Builds one asset row and drives its preview. SetPreview shows a still picture after tearing down
 * any playing movie. SetAnimatedPreview keeps the bytes in a buffer the movie reads from, shows a
 * single frame as a scaled pixmap, and shows a "No picture" text when the movie cannot read the
 * data.
 */
#include "studio/asset_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "studio/translate.h"

namespace heartstage::studio {

AssetRow::AssetRow(const QString& title, const QString& extra, QWidget* parent)
    : QWidget(parent),
      preview_(new QLabel(this)),
      facts_(new QLabel(this)),
      import_(new QPushButton(Studio::tr("Import…"), this)),
      findings_(new FindingList(this)) {
  // The heading spans row 0, the preview spans rows 1–2 of column 0, and the facts sit beside it.
  // Import and the optional extra button go below the facts, and the findings span row 3. Column 2
  // takes any spare width.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 4, 0, 4);
  auto* heading = new QLabel(title, this);
  // The mnemonic in the title moves focus to the import button.
  heading->setBuddy(import_);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  preview_->setFixedSize(kPreviewSize);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  facts_->setWordWrap(true);
  layout->addWidget(heading, 0, 0, 1, 3);
  layout->addWidget(preview_, 1, 0, 2, 1);
  layout->addWidget(facts_, 1, 1, 1, 2);
  layout->addWidget(import_, 2, 1);
  if (!extra.isEmpty()) {
    extra_ = new QPushButton(extra, this);
    layout->addWidget(extra_, 2, 2);
  }
  layout->addWidget(findings_, 3, 0, 1, 3);
  layout->setColumnStretch(2, 1);
}

void AssetRow::SetPreview(const QPixmap& picture) {
  if (movie_) {
    movie_->stop();
    preview_->setMovie(nullptr);
    // The movie is dropped before the buffer it reads from.
    movie_.reset();
    movie_bytes_.reset();
  }
  preview_->setPixmap(picture);
}

void AssetRow::SetAnimatedPreview(const QByteArray& picture) {
  SetPreview({});
  movie_bytes_ = std::make_unique<QBuffer>();
  movie_bytes_->setData(picture);
  movie_bytes_->open(QIODevice::ReadOnly);
  // The buffer is kept as a member because the movie reads from it for as long as it plays.
  movie_ = std::make_unique<QMovie>(movie_bytes_.get());
  if (!movie_->isValid()) {
    movie_.reset();
    movie_bytes_.reset();
    preview_->setText(Studio::tr("No picture"));
    return;
  }
  movie_->jumpToFrame(0);
  const QImage first = movie_->currentImage();
  if (movie_->frameCount() <= 1) {
    // A still picture: a movie of one frame keeps showing the frame it decoded before it was told its size.
    SetPreview(QPixmap::fromImage(first.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return;
  }
  // Fits the frames inside kPreviewSize keeping their shape, so 200 x 100 plays at 96 x 48.
  movie_->setScaledSize(first.size().scaled(kPreviewSize, Qt::KeepAspectRatio));
  preview_->setMovie(movie_.get());
  movie_->start();
}

void AssetRow::SetFacts(const QString& facts) {
  facts_->setText(facts);
}

QString AssetRow::Facts() const {
  return facts_->text();
}

}  // namespace heartstage::studio
