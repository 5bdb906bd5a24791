// Pictures made for the tests and the conversion tool with QPainter.
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace heartstage::fixtures {

// Gradients across and round the picture, with shapes of solid colour on them: what a photo asks of a
// palette of 256 colours.
inline QImage PhotoLike(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, width, height);
  sky.setColorAt(0, QColor(20, 40, 120));
  sky.setColorAt(0.5, QColor(230, 120, 60));
  sky.setColorAt(1, QColor(250, 230, 200));
  painter.fillRect(image.rect(), sky);
  QRadialGradient sun(width * 0.7, height * 0.3, height * 0.25);
  sun.setColorAt(0, QColor(255, 250, 210, 255));
  sun.setColorAt(1, QColor(255, 200, 120, 0));
  painter.fillRect(image.rect(), sun);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(30, 110, 50));
  painter.drawEllipse(QRectF(width * -0.1, height * 0.7, width * 0.7, height * 0.5));
  painter.setBrush(QColor(200, 30, 70));
  painter.drawRect(QRectF(width * 0.55, height * 0.6, width * 0.15, height * 0.2));
  return image;
}

}  // namespace heartstage::fixtures
